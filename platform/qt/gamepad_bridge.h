#pragma once

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "platform/qt/window_events.h"
#include "ports/gamepad_port.h"

namespace dravik {

class QtMainWindow;

// Plays the game from the controllers through the window's own key handling: the directions
// are the arrow keys, Start is P and Back is N; in an open box or dialog A answers Yes or OK
// and B No or Cancel. In a dialog, up and down move to the previous or next control, and A
// then presses the button moved to (a game of Watch a Game, say). Like the keyboard, the
// controllers act only while a window of the program has the focus, and reach the game only
// while no box or dialog is open; a direction let go reaches it always, so that none stays
// held. With no controller plugged in nothing is read: the bridge waits for word of a new
// device (from the controllers themselves, or a change of the system's input devices) and
// reads again then.
class GamepadBridge : public QObject {
 public:
  // About three readings to a tick of the game: a press reaches it within a third of a tick.
  static constexpr int kPollPeriodMs = 16;
  // How long the bridge goes on reading after word of a device: the system may announce a
  // controller a little after its device appears.
  static constexpr int kListenAfterChangeMs = 2000;

  // Starts reading the controllers at once, inside boxes and dialogs too: a QTimer goes on
  // firing in their event loops.
  GamepadBridge(GamepadPort& pads, const QtMainWindow& window, WindowEvents& events);
  ~GamepadBridge() override;
  GamepadBridge(const GamepadBridge&) = delete;
  GamepadBridge& operator=(const GamepadBridge&) = delete;

  // One reading, as the poll timer runs it.
  void Poll();
  // What the controllers held at the last reading.
  const GamepadState& held() const { return held_; }
  // Whether the readings are running now.
  bool reading() const { return poll_.isActive(); }

 private:
  void AnswerInModal(QWidget& modal, const GamepadState& before, const GamepadState& now);
  void ListenAWhile();
  void ReadOnlyWhilePlugged();
  void LetGo(const GamepadState& before, const GamepadState& now);
  void Steer(const GamepadState& now);
  void PressKeys(const GamepadState& before, const GamepadState& now);

  GamepadPort& pads_;
  const QtMainWindow& window_;
  WindowEvents& events_;
  QTimer poll_;
  QFileSystemWatcher inputDevices_;
  QDeadlineTimer listening_;  // word of a device came: read until then even with none plugged
  GamepadState held_;         // as last read
  // The button the directions moved to in the open dialog, which A presses.
  QPointer<QAbstractButton> movedTo_;
};

}  // namespace dravik
