#include "platform/qt/gamepad_bridge.h"

#include <QApplication>
#include <utility>

#include "platform/qt/modal_answer.h"
#include "platform/qt/qt_main_window.h"
#include "ports/command_ids.h"

namespace dravik {
namespace {

struct Direction {
  bool GamepadState::*held;
  int virtualKey;
};
constexpr Direction kDirections[] = {{&GamepadState::left, VK_LEFT},
                                     {&GamepadState::up, VK_UP},
                                     {&GamepadState::right, VK_RIGHT},
                                     {&GamepadState::down, VK_DOWN}};

bool WentDown(bool before, bool now) {
  return now && !before;
}

}  // namespace

GamepadBridge::GamepadBridge(GamepadPort& pads, const QtMainWindow& window, WindowEvents& events)
    : pads_(pads), window_(window), events_(events) {
  poll_.setInterval(kPollPeriodMs);
  connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
  poll_.start();
}

void GamepadBridge::Poll() {
  const GamepadState now = pads_.Read();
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
    if (WentDown(before.accept, now.accept)) {
      AnswerModal(*modal, ModalAnswer::Yes);
    } else if (WentDown(before.cancel, now.cancel)) {
      AnswerModal(*modal, ModalAnswer::No);
    }
    return;
  }
  // An open menu has the keyboard.
  if (QApplication::activePopupWidget()) {
    return;
  }
  Steer(now);
  PressKeys(before, now);
}

void GamepadBridge::LetGo(const GamepadState& before, const GamepadState& now) {
  for (const Direction& direction : kDirections) {
    if (before.*direction.held && !(now.*direction.held)) {
      events_.Key(direction.virtualKey, false);
    }
  }
}

// A held direction presses its arrow again on every reading, as a held key repeats: a new game
// or a resume lets go of every arrow, and the next repeat takes it up again.
void GamepadBridge::Steer(const GamepadState& now) {
  for (const Direction& direction : kDirections) {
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
