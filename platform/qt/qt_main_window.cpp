#include "platform/qt/qt_main_window.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QIcon>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/qt/key_mapping.h"
#include "platform/qt/menu_bar_style.h"
#include "platform/qt/menu_item_access.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/zoom_menu.h"
#include "platform/qt/zoom_rule.h"
#include "ports/marked_text.h"
#include "resources/dialog_templates.h"
#include "resources/menu.h"
#include "shell/text/languages.h"

namespace dravik {
namespace {

const QEvent::Type kCommandEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

// A command queued for the window, like a menu message: it runs after the event being
// handled, in the order posted.
class CommandEvent : public QEvent {
 public:
  explicit CommandEvent(int commandId) : QEvent(kCommandEvent), commandId_(commandId) {}
  int commandId() const { return commandId_; }

 private:
  int commandId_;
};

// The popup that the Zoom and Language submenus are added to, after a separator.
constexpr std::string_view kZoomMenuHome = "&Options";
constexpr std::string_view kLanguageContext = "Language menu";

// What a screen reader says of the playfield and the panes, whose pictures and changing texts
// say nothing of what they are.
// TRANSLATORS: for screen readers: the name of the playfield, where the game is played.
constexpr std::string_view kPlayfieldName = SHOWN_TEXT("Playfield");
constexpr std::string_view kPlayfieldDescription =
    SHOWN_TEXT("Your ship, the rocks and the two sweeper balls; steer with the arrows");

std::string_view PaneDescription(Pane pane) {
  // TRANSLATORS: for screen readers: the pane below the playfield that shows the score.
  return pane == Pane::Score ? SHOWN_TEXT("Score pane")
                             // TRANSLATORS: for screen readers: the pane below the playfield
                             // that shows the game's state (Playing, Stopped, ...).
                             : SHOWN_TEXT("Status pane");
}

constexpr QPoint kScorePanePosition{6, 326};
constexpr QSize kScorePaneSize{308, 22};
constexpr QPoint kStatusPanePosition{6, 355};
constexpr QSize kStatusPaneSize{308, 23};
constexpr QPoint kCursorHotSpot{16, 16};
constexpr QSize kUnzoomedClientArea{ClientArea::kWidth, ClientArea::kHeight};

}  // namespace

QtMainWindow::QtMainWindow()
    : stage_(new Stage(this)),
      client_(&stage_->client()),
      heldKeys_(*client_, [this](int virtualKey) {
        if (alive_ && events_) {
          events_->Key(virtualKey, false);
        }
      }) {
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("DRAVIK"));
  setCentralWidget(stage_);
  // Screen readers name the menu items without their key hints, which become key bindings.
  QAccessible::installFactory(MakeMenuItemAccess);
  DescribePlayfield();
  BuildMenuBar();
  SetUpLooks();
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  client_->setFocus();

  client_->SetPaintHandler([this] {
    if (alive_ && events_) {
      events_->Paint();
    }
  });
  client_->SetKeyHandler([this](QKeyEvent& event) { OnKey(event); });

  quit_ = [] { QCoreApplication::exit(0); };
}

QtMainWindow::~QtMainWindow() = default;

void QtMainWindow::Tick() {
  if (alive_ && events_) {
    client_->HoldDirectPuts();
    events_->Timer();
    client_->SendDirectPuts();
  }
}

// The tick runs straight from the timer, in the same wake-up. Qt fires a timer again only once
// its timeout has returned, and a tick may open the name entry and the High Scores, whose own
// event loops run inside it; while one is open, a timer of its own ticks in the held-back
// timer's place (TickWhileModal).
void QtMainWindow::RunTick() {
  ++ticksRunning_;
  Tick();
  --ticksRunning_;
}

// A box or dialog opened by a tick: the ticks go on, at the same period, until it closes. A
// box opened outside a tick needs none: the window's timer goes on firing in its loop.
std::unique_ptr<QTimer> QtMainWindow::TickWhileModal() {
  // What a tick has shown so far is on screen before the box, and what follows at once.
  client_->SendDirectPuts();
  if (ticksRunning_ == 0) {
    return nullptr;
  }
  auto standIn = std::make_unique<QTimer>();
  standIn->setTimerType(Qt::PreciseTimer);
  standIn->setInterval(kTimerPeriodMs);
  connect(standIn.get(), &QTimer::timeout, this, [this] {
    // Stopping the window's timer stops its stand-ins too, and they rest with it.
    if (timer_.started() && !timer_.resting()) {
      RunTick();
    }
  });
  standIn->start();
  return standIn;
}

void QtMainWindow::BuildMenuBar() {
  QMenuBar* bar = menuBar();
  auto* style = new MenuBarStyle(QApplication::style()->name());
  style->setParent(bar);
  bar->setStyle(style);
  for (const MenuPopup& popup : MainMenu()) {
    if (popup.rightAligned) {
      bar->addSeparator();
    }
    QMenu* menu = bar->addMenu(shown_.Show(kMenuBarContext, popup.text));
    menuTexts_.push_back({menu->menuAction(), kMenuBarContext, popup.text});
    // A pop-up of nothing but checkable items is a choice of one (the speeds): its items are
    // one group, for a screen reader's sake. The group enforces nothing: the program sets
    // every check mark itself.
    QActionGroup* choice = nullptr;
    if (std::ranges::all_of(popup.items, [](const MenuItem& item) { return item.checkable; })) {
      choice = new QActionGroup(menu);
      choice->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    }
    for (const MenuItem& item : popup.items) {
      if (item.commandId == 0) {
        menu->addSeparator();
        continue;
      }
      // The text after the tab shows in the shortcut column; it is no shortcut of Qt's: the
      // keys act through the keyboard handlers only.
      QAction* action = menu->addAction(shown_.Show(popup.itemContext, item.text));
      menuTexts_.push_back({action, popup.itemContext, item.text});
      action->setCheckable(item.checkable);
      if (choice) {
        action->setActionGroup(choice);
      }
      const int id = item.commandId;
      connect(action, &QAction::triggered, this, [this, id] { OnMenuItem(id); });
      actions_.emplace(id, action);
      checked_.emplace(id, false);
    }
    if (popup.text == kZoomMenuHome) {
      menu->addSeparator();
      languageMenu_ = BuildLanguageMenu(menu);
      menu->addMenu(languageMenu_);
      menuTexts_.push_back({languageMenu_->menuAction(), kOptionsContext, kLanguageMenuText});
      QMenu* zoom = new ZoomMenu(*this, menu);
      menu->addMenu(zoom);
      menuTexts_.push_back({zoom->menuAction(), kOptionsContext, kZoomMenuText});
    }
  }
}

// "System default", then each shipped language in its own name, which stays as it is in
// every language.
QMenu* QtMainWindow::BuildLanguageMenu(QMenu* parent) {
  auto* menu = new QMenu(shown_.Show(kOptionsContext, kLanguageMenuText), parent);
  auto* choice = new QActionGroup(menu);
  choice->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  const auto add = [&](const QString& text, std::string code) {
    QAction* action = menu->addAction(text);
    action->setCheckable(true);
    action->setActionGroup(choice);
    action->setData(QString::fromStdString(code));
    action->setChecked(code == languageChoice_);
    connect(action, &QAction::triggered, this, [this, code] {
      if (languageChosen_) {
        languageChosen_(code);
      }
    });
    return action;
  };
  // TRANSLATORS: the first item of the Language menu: the language the system asks for.
  constexpr std::string_view kSystemDefault = TEXT_IN_CONTEXT("Language menu", "System default");
  menuTexts_.push_back(
      {add(shown_.Show(kLanguageContext, kSystemDefault), ""), kLanguageContext, kSystemDefault});
  menu->addSeparator();
  for (const LanguageName& language : ShippedLanguages()) {
    add(QString::fromUtf8(language.ownName.data(), static_cast<qsizetype>(language.ownName.size())),
        std::string(language.code));
  }
  return menu;
}

void QtMainWindow::ShowLanguageChoice(std::string_view chosen) {
  languageChoice_ = chosen;
  if (languageMenu_ == nullptr) {
    return;
  }
  for (QAction* action : languageMenu_->actions()) {
    if (action->isCheckable()) {
      action->setChecked(action->data().toString().toStdString() == chosen);
    }
  }
}

void QtMainWindow::SetLanguage(std::string_view language) {
  if (shown_.texts().language() == language ||
      (shown_.IsEnglish() && Texts(language).IsEnglish())) {
    return;
  }
  shown_ = ShownTexts(Texts(language));
  qtOwnTexts_.Follow(shown_.texts().language());
  ShowTexts();
}

// Everything the window shows of its own, again in the language now chosen.
void QtMainWindow::ShowTexts() {
  const Qt::LayoutDirection direction =
      shown_.texts().IsRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
  QGuiApplication::setLayoutDirection(direction);
  setLayoutDirection(direction);
  client_->setLayoutDirection(Qt::LeftToRight);
  for (const MenuText& text : menuTexts_) {
    text.action->setText(shown_.Show(text.context, text.english));
  }
  DescribePlayfield();
  for (const Pane pane : {Pane::Status, Pane::Score}) {
    TextPane* label = panes_[PaneIndex(pane)];
    if (label == nullptr) {
      continue;
    }
    label->setAccessibleDescription(shown_(PaneDescription(pane)));
    if (label->SetText(shown_(paneTexts_[PaneIndex(pane)]))) {
      client_->ShowPlaced(*label);
    }
  }
}

void QtMainWindow::DescribePlayfield() {
  client_->setAccessibleName(shown_(kPlayfieldName));
  client_->setAccessibleDescription(shown_(kPlayfieldDescription));
}

void QtMainWindow::SetUpLooks() {
  QIcon icon;
  for (const char* name : {"MAINICON32", "MAINICON16"}) {
    const QImage picture = LoadPicture(name);
    if (!picture.isNull()) {
      icon.addPixmap(QPixmap::fromImage(picture));
    }
  }
  setWindowIcon(icon);
  const QImage cursor = LoadPicture("CURSOR");
  if (!cursor.isNull()) {
    client_->setCursor(QCursor(QPixmap::fromImage(cursor), kCursorHotSpot.x(), kCursorHotSpot.y()));
  }
}

bool QtMainWindow::Create() {
  if (events_ && events_->Create()) {
    return true;
  }
  // A window whose creation failed is destroyed all the same, so its handler releases what
  // was made; the event loop is not running yet and is not asked to end.
  if (events_) {
    events_->Destroy();
  }
  alive_ = false;
  timer_.Stop();
  return false;
}

void QtMainWindow::ShowCentred() {
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  show();
  client_->setFocus();
}

QAction* QtMainWindow::MenuAction(int commandId) const {
  const auto found = actions_.find(commandId);
  return found == actions_.end() ? nullptr : found->second;
}

void QtMainWindow::CreatePane(Pane pane, std::string_view text) {
  TextPane*& label = panes_[PaneIndex(pane)];
  delete label;
  paneTexts_[PaneIndex(pane)] = text;
  label = new TextPane(shown_(text), client_);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  label->setBackgroundRole(QPalette::Window);
  // Its text is its name, which a screen reader hears change; this says which pane it is.
  label->setAccessibleDescription(shown_(PaneDescription(pane)));
  if (pane == Pane::Score) {
    client_->Place(label, QRect(kScorePanePosition, kScorePaneSize));
  } else {
    client_->Place(label, QRect(kStatusPanePosition, kStatusPaneSize));
  }
  label->show();
}

bool QtMainWindow::StartTimer() {
  timer_.Start();
  return timer_.started();
}

void QtMainWindow::StopTimer() {
  timer_.Stop();
}

void QtMainWindow::LetTimerRest(bool rest) {
  if (rest) {
    timer_.Rest();
  } else {
    timer_.Wake();
  }
}

bool QtMainWindow::AskYesNo(std::string_view text, std::string_view caption) {
  const auto ticking = TickWhileModal();
  return AskYesNoBox(this, shown_, text, caption);
}

void QtMainWindow::ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon) {
  const auto ticking = TickWhileModal();
  ShowMessageBox(this, shown_, text, caption, icon);
}

void QtMainWindow::ShowMessageNamingFiles(std::string_view utf8, std::string_view caption,
                                          MessageIcon icon) {
  const auto ticking = TickWhileModal();
  ShowNamingBox(this, shown_, utf8, caption, icon);
}

void QtMainWindow::RunDialog(std::string_view templateName, DialogProcedure procedure) {
  const DialogTemplate* found = FindDialogTemplate(templateName);
  if (!found) {
    return;
  }
  const auto ticking = TickWhileModal();
  const QRect playfield(client_->mapToGlobal(QPoint(0, 0)), client_->size());
  QtDialog dialog(*found, std::move(procedure), this, playfield.topLeft(), shown_);
  // The templates place the dialogs over the plain playfield; over a larger one they would
  // sit in its corner, so there they are centred on it.
  if (zoom() > 1 || inFullScreen()) {
    dialog.move(playfield.center() - QPoint(dialog.width() / 2, dialog.height() / 2));
  }
  dialog.Run();
}

void QtMainWindow::EnableMenuItem(int commandId, bool enabled) {
  if (QAction* action = MenuAction(commandId)) {
    action->setEnabled(enabled);
  }
}

void QtMainWindow::CheckMenuItem(int commandId, bool checked) {
  if (QAction* action = MenuAction(commandId)) {
    checked_[commandId] = checked;
    action->setCheckable(true);
    action->setChecked(checked);
  }
}

void QtMainWindow::OnMenuItem(int commandId) {
  // Qt has already flipped the item's mark; only the program's own CheckMenuItem sets it.
  if (QAction* action = MenuAction(commandId); action && action->isCheckable()) {
    action->setChecked(checked_[commandId]);
  }
  PostCommand(commandId);
}

void QtMainWindow::SetPaneText(Pane pane, std::string_view text) {
  // The score pane is told its text on every tick.
  paneTexts_[PaneIndex(pane)] = text;
  if (TextPane* label = panes_[PaneIndex(pane)]; label && label->SetText(shown_(text))) {
    client_->ShowPlaced(*label);
  }
}

void QtMainWindow::PostCommand(int commandId) {
  QCoreApplication::postEvent(this, new CommandEvent(commandId));
}

void QtMainWindow::SendCommand(int commandId) {
  if (alive_ && events_) {
    events_->Command(commandId);
  }
}

void QtMainWindow::DestroyMainWindow() {
  if (!alive_) {
    return;
  }
  if (events_) {
    events_->Destroy();
  }
  if (destroyed_) {
    destroyed_();
  }
  // Nothing reaches the handlers any more: commands still queued are dropped.
  alive_ = false;
  timer_.Stop();
  hide();
  if (quit_) {
    quit_();
  }
}

bool QtMainWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      active_ = true;
      break;
    case QEvent::WindowDeactivate:
      LoseFocus();
      break;
    default:
      if (event->type() == kCommandEvent) {
        if (alive_ && events_) {
          events_->Command(static_cast<CommandEvent*>(event)->commandId());
        }
        return true;
      }
      break;
  }
  return QMainWindow::event(event);
}

void QtMainWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange) {
    if (isMinimized()) {
      LoseFocus();
    }
    // F11, or the window manager's own request: either way the state changes here.
    if (isFullScreen() && !inFullScreen()) {
      EnterFullScreen();
    } else if (!isFullScreen() && !isMinimized() && inFullScreen()) {
      LeaveFullScreen();
    }
    RepaintWhenSettled();
  }
  QMainWindow::changeEvent(event);
}

void QtMainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  RepaintWhenSettled();
}

// A window system may hand the window new, empty buffers for a new size or state (Wayland
// does when full screen ends), where Qt would only move over the pixels it had: once the
// change has settled, everything is painted again, the playfield from the back buffer.
void QtMainWindow::RepaintWhenSettled() {
  if (repaintQueued_) {
    return;
  }
  repaintQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    repaintQueued_ = false;
    update();
    client_->RepaintAll();
    for (TextPane* pane : panes_) {
      if (pane != nullptr) {
        pane->update();
      }
    }
  });
}

// What the window adds around its client area: the menu bar, and the window manager's frame
// once the window has one.
QSize QtMainWindow::AroundClientArea() const {
  QSize around(0, menuBar()->sizeHint().height());
  if (const QWindow* handle = windowHandle()) {
    const QMargins frame = handle->frameMargins();
    around += QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  }
  return around;
}

// The room the screen the window is on leaves to windows (none before there is a screen).
QSize QtMainWindow::AvailableRoom() const {
  const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
  return on ? on->availableGeometry().size() : QSize();
}

int QtMainWindow::LargestZoom() const {
  return LargestZoomThatFits(kUnzoomedClientArea, AroundClientArea(), AvailableRoom());
}

void QtMainWindow::RestoreZoom(std::optional<int> stored) {
  if (stored && *stored >= 1) {
    chosenZoom_ = stored;
    ShowZoom(std::min(*stored, LargestZoom()));
  } else {
    // A first start comes before the window manager has framed the window: a usual title
    // bar and border stand in for the frame it is about to get.
    constexpr QSize kUsualFrame(4 + 4, 32 + 4);
    const QSize around = AroundClientArea() + (isVisible() ? QSize() : kUsualFrame);
    ShowZoom(FirstStartZoom(kUnzoomedClientArea, around, AvailableRoom()));
  }
}

void QtMainWindow::SetZoom(int zoom) {
  const int fitting = std::clamp(zoom, 1, LargestZoom());
  chosenZoom_ = fitting;
  ShowZoom(fitting);
}

// The window keeps its centre where it was, as far as the screen allows.
void QtMainWindow::ShowZoom(int zoom) {
  windowedZoom_ = zoom;
  if (inFullScreen()) {
    return;  // shown when full screen ends
  }
  const QPoint centre = frameGeometry().center();
  stage_->FitClientArea(zoom);
  layout()->activate();
  adjustSize();
  if (!isVisible()) {
    return;
  }
  QRect frame = frameGeometry();
  frame.moveCenter(centre);
  if (const QScreen* on = screen()) {
    const QRect area = on->availableGeometry();
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
  }
  move(frame.topLeft());
}

void QtMainWindow::ToggleFullScreen() {
  if (inFullScreen()) {
    showNormal();
  } else {
    showFullScreen();
  }
  // The state change lays the window out (changeEvent); the menu bar stays at the top.
}

void QtMainWindow::EnterFullScreen() {
  windowedGeometry_ = normalGeometry().isValid() ? normalGeometry() : geometry();
  layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  stage_->FillScreen();
  client_->setFocus();
}

void QtMainWindow::LeaveFullScreen() {
  stage_->FitClientArea(windowedZoom_);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  layout()->activate();
  if (windowedGeometry_.isValid()) {
    setGeometry(windowedGeometry_);
  }
  client_->setFocus();
}

void QtMainWindow::LoseFocus() {
  // Minimizing also deactivates the window; the loss is told once, as one focus change.
  if (!active_) {
    return;
  }
  active_ = false;
  if (alive_ && events_) {
    events_->FocusLoss();
  }
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  if (!alive_) {
    event->accept();
    return;
  }
  // The window closes only through the program's own question.
  event->ignore();
  if (events_) {
    events_->Close();
  }
}

// The window's own keys, which the game never sees: the zoom keys, F11 or Alt+Enter for full
// screen and Escape to leave it. Their releases are the window's too.
bool QtMainWindow::OnDisplayKey(const QKeyEvent& event) {
  const bool pressed = event.type() == QEvent::KeyPress;
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  const int key = event.key();
  if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
    const bool in = key == Qt::Key_Plus || key == Qt::Key_Equal;
    const bool out = key == Qt::Key_Minus || key == Qt::Key_Underscore;
    if (in || out) {
      if (pressed && !inFullScreen()) {
        SetZoom(zoom() + (in ? 1 : -1));
      }
      return true;
    }
  }
  // Alt+Enter toggles full screen as F11 does, as in most games on the desktop.
  const bool altEnter =
      modifiers == Qt::AltModifier && (key == Qt::Key_Return || key == Qt::Key_Enter);
  if (modifiers != Qt::NoModifier && !altEnter) {
    return false;
  }
  if (key == Qt::Key_F11 || altEnter) {
    if (pressed && !event.isAutoRepeat()) {
      ToggleFullScreen();
    }
    return true;
  }
  // The Escape that left full screen is the window's to its release, which comes once the
  // window is back.
  if (key == Qt::Key_Escape && (inFullScreen() || escapeLeftFullScreen_)) {
    if (pressed && inFullScreen()) {
      ToggleFullScreen();
      escapeLeftFullScreen_ = true;
    } else if (!pressed && !event.isAutoRepeat()) {
      escapeLeftFullScreen_ = false;
    }
    return true;
  }
  return false;
}

void QtMainWindow::OnKey(QKeyEvent& event) {
  if (!alive_ || !events_) {
    return;
  }
  if (OnDisplayKey(event)) {
    return;
  }
  const bool pressed = event.type() == QEvent::KeyPress;
  // A held key repeats as presses only; the window system's paired repeat releases would
  // let go of a held arrow between two repeats.
  if (!pressed && event.isAutoRepeat()) {
    return;
  }
  // A key the game holds is let go whatever modifiers came down meanwhile (see HeldKeys).
  if (const auto virtualKey = VirtualKeyFor(event.key());
      virtualKey && !pressed && heldKeys_.Released(*virtualKey)) {
    events_->Key(*virtualKey, false);
    return;
  }
  // Alt with a key is the system's: Alt and a menu's letter reach the menu bar before this,
  // Alt+F4 is the close request, the rest do nothing.
  if (event.modifiers() & Qt::AltModifier) {
    if (pressed && event.key() == Qt::Key_F4) {
      events_->Close();
    }
    return;
  }
  if (event.key() == Qt::Key_F10) {
    if (pressed && !menuBar()->actions().isEmpty()) {
      menuBar()->setActiveAction(menuBar()->actions().front());
    }
    return;
  }
  if (const auto virtualKey = VirtualKeyFor(event.key())) {
    if (pressed) {
      heldKeys_.Pressed(*virtualKey);
    }
    events_->Key(*virtualKey, pressed);
  }
  if (pressed) {
    if (const auto character = CharacterFor(event.text())) {
      events_->Char(*character);
    }
  }
}

}  // namespace dravik
