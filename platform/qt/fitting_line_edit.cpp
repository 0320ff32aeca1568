#include "platform/qt/fitting_line_edit.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <string>

#include "shell/text/utf8.h"

namespace dravik {
namespace {

// QLineEdit keeps this many pixels free at each side of the text, and one more for the cursor.
constexpr int kTextMargin = 2;
constexpr int kCursorWidth = 1;

}  // namespace

FittingLineEdit::FittingLineEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new Validator(*this));
}

int FittingLineEdit::InnerWidth() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents = style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                             .marginsRemoved(textMargins());
  return contents.width() - 2 * kTextMargin - kCursorWidth;
}

bool FittingLineEdit::Fits(const QString& text) const {
  return fontMetrics().horizontalAdvance(text) <= InnerWidth();
}

void FittingLineEdit::keyPressEvent(QKeyEvent* event) {
  // AltGr, which some systems send as Ctrl+Alt, still types what it types on the layout.
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
      !event->text().isEmpty()) {
    event->ignore();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

QValidator::State FittingLineEdit::Validator::validate(QString& input, int& /*position*/) const {
  const std::string utf8 = input.toStdString();
  if (CountVisibleCharacters(utf8) > static_cast<std::size_t>(edit_.MaxCharacters())) {
    return Invalid;
  }
  return edit_.Fits(input) ? Acceptable : Invalid;
}

}  // namespace dravik
