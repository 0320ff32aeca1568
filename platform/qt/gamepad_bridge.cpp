#include "platform/qt/gamepad_bridge.h"

#include <QApplication>
#include <QFileInfo>
#include <utility>

#include "platform/qt/modal_answer.h"
#include "platform/qt/qt_main_window.h"
#include "ports/command_ids.h"
#include "shell/gamepad_keys.h"

namespace dravik {
namespace {

// Where the system's input devices appear; SDL finds its controllers among them.
constexpr const char* kInputDeviceFolder = "/dev/input";

}  // namespace

GamepadBridge::GamepadBridge(GamepadPort& pads, const QtMainWindow& window, WindowEvents& events)
    : pads_(pads), window_(window), events_(events) {
  poll_.setInterval(kPollPeriodMs);
  connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
  pads_.WatchDevices([this] {
    QMetaObject::invokeMethod(
        this, [this] { ListenAWhile(); }, Qt::QueuedConnection);
  });
  if (QFileInfo::exists(kInputDeviceFolder)) {
    inputDevices_.addPath(kInputDeviceFolder);
  }
  connect(&inputDevices_, &QFileSystemWatcher::directoryChanged, this, [this] { ListenAWhile(); });
  ListenAWhile();  // the controllers plugged in at the start
}

GamepadBridge::~GamepadBridge() {
  pads_.WatchDevices(nullptr);
}

void GamepadBridge::ListenAWhile() {
  listening_.setRemainingTime(kListenAfterChangeMs);
  poll_.start();
}

void GamepadBridge::ReadOnlyWhilePlugged() {
  if (!pads_.AnyPlugged() && listening_.hasExpired()) {
    poll_.stop();
  }
}

void GamepadBridge::Poll() {
  const GamepadState now = pads_.Read();
  ReadOnlyWhilePlugged();
  const GamepadState before = std::exchange(held_, now);
  if (window_.destroyed()) {
    return;
  }
  // A direction let go reaches the game wherever the focus is, so that none stays held.
  LetGo(before, now);
  // What happens while another program has the focus is not the game's, as with the keys.
  if (!QApplication::activeWindow()) {
    return;
  }
  if (QWidget* modal = QApplication::activeModalWidget()) {
    AnswerInModal(*modal, before, now);
    return;
  }
  // An open menu has the keyboard.
  if (QApplication::activePopupWidget()) {
    return;
  }
  Steer(now);
  PressKeys(before, now);
}

// A is OK wherever the keyboard focus is, unless the directions moved to a button of this
// dialog: then it presses that one, as Enter would.
void GamepadBridge::AnswerInModal(QWidget& modal, const GamepadState& before,
                                  const GamepadState& now) {
  if (movedTo_ && movedTo_->window() != &modal) {
    movedTo_ = nullptr;
  }
  if (WentDown(before.up, now.up) || WentDown(before.down, now.down)) {
    movedTo_ = MoveDialogFocus(modal, now.down);
  } else if (WentDown(before.accept, now.accept)) {
    if (movedTo_ && movedTo_->hasFocus() && movedTo_->isEnabled()) {
      QPointer<QAbstractButton> button = std::exchange(movedTo_, nullptr);
      button->click();
    } else {
      AnswerModal(modal, ModalAnswer::Yes);
    }
  } else if (WentDown(before.cancel, now.cancel)) {
    AnswerModal(modal, ModalAnswer::No);
  }
}

void GamepadBridge::LetGo(const GamepadState& before, const GamepadState& now) {
  for (const GamepadDirection& direction : kGamepadDirections) {
    if (before.*direction.held && !(now.*direction.held)) {
      events_.Key(direction.virtualKey, false);
    }
  }
}

// A held direction presses its arrow again on every reading, as a held key repeats: a new game
// or a resume lets go of every arrow, and the next repeat takes it up again.
void GamepadBridge::Steer(const GamepadState& now) {
  for (const GamepadDirection& direction : kGamepadDirections) {
    if (now.*direction.held) {
      events_.Key(direction.virtualKey, true);
    }
  }
}

// The buttons act once per press: a held Start does not pause and resume over and over.
void GamepadBridge::PressKeys(const GamepadState& before, const GamepadState& now) {
  if (WentDown(before.start, now.start)) {
    events_.Char('p');
  }
  if (WentDown(before.back, now.back)) {
    events_.Char('n');
  }
}

}  // namespace dravik
