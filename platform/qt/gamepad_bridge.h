#pragma once

#include <QObject>
#include <QTimer>

#include "platform/qt/window_events.h"
#include "ports/gamepad_port.h"

namespace dravik {

class QtMainWindow;

// Plays the game from the controllers through the window's own key handling: the directions
// are the arrow keys, Start is P and Back is N; in an open box or dialog A answers Yes or OK
// and B No or Cancel. Like the keyboard, the controllers act only while a window of the
// program has the focus, and reach the game only while no box or dialog is open; a direction
// let go reaches it always, so that none stays held.
class GamepadBridge : public QObject {
 public:
  // About three readings to a tick of the game: a press reaches it within a third of a tick.
  static constexpr int kPollPeriodMs = 16;

  // Starts reading the controllers at once, inside boxes and dialogs too: a QTimer goes on
  // firing in their event loops.
  GamepadBridge(GamepadPort& pads, const QtMainWindow& window, WindowEvents& events);

  // One reading, as the poll timer runs it.
  void Poll();
  // What the controllers held at the last reading.
  const GamepadState& held() const { return held_; }

 private:
  void LetGo(const GamepadState& before, const GamepadState& now);
  void Steer(const GamepadState& now);
  void PressKeys(const GamepadState& before, const GamepadState& now);

  GamepadPort& pads_;
  const QtMainWindow& window_;
  WindowEvents& events_;
  QTimer poll_;
  GamepadState held_;  // as last read
};

}  // namespace dravik
