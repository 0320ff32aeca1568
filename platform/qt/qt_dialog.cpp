#include "platform/qt/qt_dialog.h"

#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "platform/qt/bitmap_image.h"
#include "platform/qt/fitting_line_edit.h"
#include "platform/qt/message_box.h"
#include "platform/qt/picture_button.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/sharp_picture.h"
#include "platform/qt/text_codec.h"
#include "ports/command_ids.h"
#include "store/entry_names.h"
#include "store/high_score_entry.h"

namespace dravik {
namespace {

// The one edit box of the program takes a player's name: the stored name holds 19 characters.
constexpr int kEditLength = static_cast<int>(kNameCharacters);
// An icon control shows the program's icon at its own size, whatever the template's rectangle.
constexpr int kIconSize = 32;
// The height of one line of text, in dialog units.
constexpr int kLineUnits = 8;

// A text of one line in the template: it never wraps, so a long name shows its beginning.
bool IsOneLine(const DialogControl& control) {
  return control.height < 2 * kLineUnits;
}

QLabel* MakeText(QWidget* parent, const ShownTexts& shown, const DialogControl& control,
                 Qt::Alignment alignment) {
  auto* label = new QLabel(shown(control.text), parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(alignment | Qt::AlignTop);
  label->setWordWrap(!IsOneLine(control));
  return label;
}

// The system font may run wider than the one the templates were laid out for; a one-line
// text of the template then grows to show itself whole, about the side it is aligned to.
QRect FitOneLineText(const QLabel& label, QRect geometry) {
  const int needed = label.fontMetrics().horizontalAdvance(label.text());
  const int extra = needed - geometry.width();
  if (extra <= 0) {
    return geometry;
  }
  if (label.alignment() & Qt::AlignHCenter) {
    geometry.adjust(-extra / 2, 0, extra - extra / 2, 0);
  } else if (label.alignment() & Qt::AlignRight) {
    geometry.adjust(-extra, 0, 0, 0);
  } else {
    geometry.adjust(0, 0, extra, 0);
  }
  return geometry;
}

QWidget* MakeIcon(QWidget* parent, const DialogControl& control) {
  // "MAINICON" names the icon; its 32-pixel picture is the one shown in dialogs.
  return new SharpPicture(LoadPicture(std::string(control.text) + "32"), parent);
}

QWidget* MakeWidget(QWidget* parent, const ShownTexts& shown, const DialogControl& control) {
  switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
      auto* button = new QPushButton(shown(control.text), parent);
      button->setDefault(control.kind == ControlKind::DefaultPushButton);
      return button;
    }
    case ControlKind::PictureButton:
      return new PictureButton(parent);  // its text names the picture, which it shows instead
    case ControlKind::GroupBox:
      return new QGroupBox(shown(control.text), parent);
    case ControlKind::Text:
      return MakeText(parent, shown, control, Qt::AlignLeft);
    case ControlKind::CentredText:
      return MakeText(parent, shown, control, Qt::AlignHCenter);
    case ControlKind::RightText:
      return MakeText(parent, shown, control, Qt::AlignRight);
    case ControlKind::Icon:
      return MakeIcon(parent, control);
    case ControlKind::SunkenFrame: {
      auto* frame = new QFrame(parent);
      frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      frame->setLineWidth(1);
      return frame;
    }
    case ControlKind::Edit: {
      auto* edit = new FittingLineEdit(parent);
      // Characters a player sees, however many places of UTF-16 or bytes of UTF-8 they take.
      edit->setMaxLength(static_cast<int>(kExactNameSize));
      edit->SetMaxCharacters(kEditLength);
      return edit;
    }
  }
  return new QWidget(parent);
}

// A control whose text names it needs no name of its own; a picture or a frame gets one here.
// A screen reader speaks them in the language the player reads.
void DescribeForScreenReaders(QWidget& widget, const ControlAccess& access,
                              const ShownTexts& shown) {
  if (!access.name.empty()) {
    widget.setAccessibleName(shown(access.name));
  }
  if (!access.description.empty()) {
    widget.setAccessibleDescription(shown(access.description));
  }
}

// The smallest group box of the template, other than the control itself, whose rectangle
// holds the control's; none for a control outside every group box.
std::optional<std::size_t> EnclosingGroupBox(std::span<const DialogControl> controls,
                                             std::size_t index) {
  const DialogControl& control = controls[index];
  const QRect area(control.x, control.y, control.width, control.height);
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const DialogControl& box = controls[i];
    const QRect boxArea(box.x, box.y, box.width, box.height);
    if (i == index || box.kind != ControlKind::GroupBox || !boxArea.contains(area)) {
      continue;
    }
    if (!found || controls[*found].width * controls[*found].height > box.width * box.height) {
      found = i;
    }
  }
  return found;
}

// The room a push button leaves around its text, and a group box before and after its title.
constexpr int kButtonTextMargin = 8;
constexpr int kGroupTitleMargin = 12;
// Scaled edges round to whole pixels: a text is given this much more than it measures.
constexpr int kRoundingRoom = 2;

QString WithoutAccessMarker(QString text) {
  return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
      .remove(QLatin1Char('&'))
      .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// The width a control's text needs on one line; 0 for a control whose text wraps or that has
// none.
int WidthForText(const QWidget& widget) {
  const QFontMetrics metrics = widget.fontMetrics();
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    return label->wordWrap() ? 0 : metrics.size(0, label->text()).width() + kRoundingRoom;
  }
  if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
    return button->text().isEmpty()
               ? 0
               : metrics.horizontalAdvance(WithoutAccessMarker(button->text())) +
                     2 * kButtonTextMargin;
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
    return group->title().isEmpty()
               ? 0
               : metrics.horizontalAdvance(group->title()) + 2 * kGroupTitleMargin;
  }
  return 0;
}

// The height a control's text needs at that width.
int HeightForText(const QWidget& widget, int width) {
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    // Measured with its text: a script from a fallback font may stand taller than the font's own.
    return label->wordWrap() ? label->heightForWidth(width)
                             : label->fontMetrics().size(0, label->text()).height();
  }
  if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
    return button->fontMetrics().size(0, button->text()).height() + 2;
  }
  return 0;
}

// x and widths scaled by fx, y and heights by fy, from the edges so that controls that touched
// still touch and none that stood apart meet.
QRect Scaled(const QRect& area, double fx, double fy) {
  const auto at = [](int value, double factor) {
    return static_cast<int>(std::lround(value * factor));
  };
  const int left = at(area.x(), fx);
  const int top = at(area.y(), fy);
  return QRect(left, top, at(area.x() + area.width(), fx) - left,
               at(area.y() + area.height(), fy) - top);
}

}  // namespace

QtDialog::QtDialog(const DialogTemplate& dialogTemplate, DialogProcedure procedure, QWidget* owner,
                   QPoint origin, const ShownTexts& shown)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      procedure_(std::move(procedure)),
      shown_(shown),
      units_(DialogUnitsFor(font())) {
  setWindowTitle(shown_(dialogTemplate.title));
  setModal(true);
  const QPoint size = ToPixels(units_, dialogTemplate.width, dialogTemplate.height);
  templateSize_ = QSize(size.x(), size.y());
  setFixedSize(templateSize_);
  move(origin + ToPixels(units_, dialogTemplate.x, dialogTemplate.y));

  // Each control is made inside the group box that holds it, so that a screen reader finds
  // it there; and in the template's order, which is the order it reads them in.
  const auto& controls = dialogTemplate.controls;
  std::vector<QWidget*> created(controls.size(), nullptr);
  const bool joinSentences = !shown_.IsEnglish();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (joinSentences && controls[i].continuesSentence) {
      continue;
    }
    QWidget* parent = this;
    if (const std::optional<std::size_t> group = EnclosingGroupBox(controls, i)) {
      if (!created[*group]) {
        created[*group] = AddControl(controls[*group], this);
      }
      parent = created[*group];
    }
    if (!created[i]) {
      created[i] =
          AddControl(joinSentences && !controls[i].sentence.empty() ? JoinedSentence(controls, i)
                                                                    : controls[i],
                     parent);
    }
  }
  // Each control is named by its place in the template, the same in every language.
  for (std::size_t i = 0; i < created.size(); ++i) {
    if (created[i]) {
      created[i]->setObjectName(QStringLiteral("control%1").arg(i));
    }
  }
  // The prompt of an edit box becomes its buddy: that is how a screen reader learns the box's
  // name, and which text labels it.
  for (std::size_t i = 0; i < created.size(); ++i) {
    const int labelled = controls[i].access.labels;
    if (auto* prompt = qobject_cast<QLabel*>(created[i]); prompt && labelled != kNoControlId) {
      prompt->setBuddy(Item(labelled));
    }
  }
}

// In another language than English the texts may be longer than the template allows: the whole
// layout is then widened, and heightened, by the one factor that gives the neediest text its
// room, so that every control keeps its place among the others, its alignment and its share of
// the spacing, and the dialog grows around them. In a language written from right to left the
// layout is mirrored. Icons and pictures keep their own sizes.
void QtDialog::FitToTexts() {
  double fx = 1.0;
  for (const Placed& placed : placed_) {
    if (placed.area.width() > 0) {
      fx = std::max(fx, static_cast<double>(WidthForText(*placed.widget)) / placed.area.width());
    }
  }
  double fy = 1.0;
  for (const Placed& placed : placed_) {
    const int width = Scaled(placed.area, fx, 1.0).width() - kRoundingRoom;
    if (placed.area.height() > 0) {
      fy = std::max(
          fy, static_cast<double>(HeightForText(*placed.widget, width)) / placed.area.height());
    }
  }
  const QSize size = Scaled(QRect(QPoint(0, 0), templateSize_), fx, fy).size();
  const bool mirrored = layoutDirection() == Qt::RightToLeft;
  std::map<QWidget*, QRect> inDialog;
  for (const Placed& placed : placed_) {
    QRect area = Scaled(placed.area, fx, fy);
    if (placed.kind == ControlKind::Icon || placed.kind == ControlKind::PictureButton) {
      area.setSize(placed.widget->size());
    }
    if (mirrored) {
      area.moveLeft(size.width() - area.x() - area.width());
    }
    inDialog[placed.widget] = area;
    const auto parent = inDialog.find(placed.widget->parentWidget());
    placed.widget->setGeometry(
        parent == inDialog.end() ? area : area.translated(-parent->second.topLeft()));
  }
  setFixedSize(size);
}

QWidget* QtDialog::AddControl(const DialogControl& control, QWidget* parent) {
  QWidget* widget = MakeWidget(parent, shown_, control);
  DescribeForScreenReaders(*widget, control.access, shown_);
  placed_.push_back({widget, control.kind, ToPixels(units_, control)});
  // The template counts from the dialog; a control inside a group box from the box.
  QRect geometry = ToPixels(units_, control).translated(-parent->mapTo(this, QPoint(0, 0)));
  if (control.kind == ControlKind::Icon) {
    geometry.setSize({kIconSize, kIconSize});
  }
  if (auto* label = qobject_cast<QLabel*>(widget); label && IsOneLine(control)) {
    geometry = FitOneLineText(*label, geometry);
  }
  widget->setGeometry(geometry);
  if (TakesFocus(control.kind)) {
    widget->setFocusPolicy(Qt::StrongFocus);
    if (!firstFocus_) {
      firstFocus_ = widget;
    }
  } else {
    // Frames and texts let clicks through to whatever lies below them.
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  if (auto* button = qobject_cast<QPushButton*>(widget); button && control.id != kNoControlId) {
    const int id = control.id;
    connect(button, &QPushButton::clicked, this, [this, id] { SendCommand(id); });
  }
  if (control.id != kNoControlId) {
    items_.emplace(control.id, widget);
  }
  return widget;
}

int QtDialog::Run() {
  procedure_(*this, DialogMessage::InitDialog, 0);
  if (ended_) {
    return result_;
  }
  if (!shown_.IsEnglish()) {
    FitToTexts();
  }
  FocusFirstControl();
  exec();
  return result_;
}

void QtDialog::FocusFirstControl() {
  if (firstFocus_ == nullptr) {
    return;
  }
  // A grayed first control hands the focus on, as Tab would.
  QWidget* focus = firstFocus_;
  while (!focus->isEnabled() && focus->nextInFocusChain() != firstFocus_) {
    focus = focus->nextInFocusChain();
  }
  focus->setFocus(Qt::OtherFocusReason);
}

void QtDialog::SendCommand(int commandId) {
  if (!ended_) {
    procedure_(*this, DialogMessage::Command, commandId);
  }
}

void QtDialog::EndDialog(int result) {
  ended_ = true;
  result_ = result;
  done(result);
}

void QtDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter presses the button that has the focus, or else the default one: command 1.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
      button->click();
    } else {
      SendCommand(IDOK);
    }
    return;
  }
  QDialog::keyPressEvent(event);  // Escape comes back through reject()
}

// Escape and the close box: command 2, which the procedure may or may not end the dialog on.
void QtDialog::reject() {
  SendCommand(IDCANCEL);
}

QWidget* QtDialog::Item(int itemId) const {
  const auto found = items_.find(itemId);
  return found == items_.end() ? nullptr : found->second;
}

void QtDialog::SetItemText(int itemId, std::string_view text) {
  SetShownText(Item(itemId), shown_(text));
}

bool QtDialog::SetItemUnicodeText(int itemId, std::string_view utf8) {
  SetShownText(Item(itemId), QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  return true;
}

void QtDialog::SetShownText(QWidget* item, const QString& decoded) {
  if (auto* label = qobject_cast<QLabel*>(item)) {
    label->setText(decoded);
  } else if (auto* edit = qobject_cast<QLineEdit*>(item)) {
    edit->setText(decoded);
  } else if (auto* button = qobject_cast<QPushButton*>(item)) {
    button->setText(decoded);
  } else if (auto* group = qobject_cast<QGroupBox*>(item)) {
    group->setTitle(decoded);
  }
}

void QtDialog::SetItemUnsigned(int itemId, std::uint32_t value) {
  SetItemText(itemId, std::to_string(value));
}

std::string QtDialog::GetItemText(int itemId, int maxCount) {
  std::string encoded = EncodeText(ShownText(Item(itemId)));
  // Room for the terminating NUL counts, so maxCount - 1 characters at most.
  encoded.resize(std::min(encoded.size(), static_cast<std::size_t>(std::max(maxCount - 1, 0))));
  return encoded;
}

bool QtDialog::SetItemTextWithName(int itemId, std::string_view utf8) {
  SetShownText(Item(itemId), shown_.ShowWithName(utf8));
  return true;
}

std::optional<std::string> QtDialog::GetItemUnicodeText(int itemId) {
  return ShownText(Item(itemId)).toStdString();
}

QString QtDialog::ShownText(QWidget* item) {
  QString text;
  if (auto* label = qobject_cast<QLabel*>(item)) {
    text = label->text();
  } else if (auto* edit = qobject_cast<QLineEdit*>(item)) {
    text = edit->text();
  } else if (auto* button = qobject_cast<QPushButton*>(item)) {
    text = button->text();
  } else if (auto* group = qobject_cast<QGroupBox*>(item)) {
    text = group->title();
  }
  return text;
}

void QtDialog::SetItemBitmap(int itemId, const Bitmap& picture) {
  if (auto* button = dynamic_cast<PictureButton*>(Item(itemId))) {
    // A deep copy: the view shares the bitmap's pixels, which the caller may free.
    button->SetPicture(QPixmap::fromImage(ImageView(picture).copy()));
  }
}

void QtDialog::ResizeItem(int itemId, int width, int height) {
  if (QWidget* item = Item(itemId)) {
    item->resize(PictureSizeInRoom(units_, QSize(width, height)));
  }
}

void QtDialog::EnableItem(int itemId, bool enabled) {
  if (QWidget* item = Item(itemId)) {
    item->setEnabled(enabled);
  }
}

void QtDialog::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
  ShowMessageBox(this, shown_, text, caption, icon);
}

}  // namespace dravik
