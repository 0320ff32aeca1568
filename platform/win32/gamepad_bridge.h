#pragma once

#include "platform/win32/modal_windows.h"
#include "ports/gamepad_port.h"
#include "shell/app.h"

namespace dravik {

// Plays the game from the controllers through the window's own key handling: the directions
// are the arrow keys, Start is P and Back is N; in an open box or dialog A answers Yes or OK
// and B No or Cancel. In a dialog, up and down move to the previous or next control, and A
// then presses the button moved to (a game of Watch a Game, say). Like the keyboard, the controllers act only while a window of the
// program is active, and reach the game only while no box, dialog or menu is open; only a
// direction let go reaches it always, so that none stays held behind a box.
class GamepadBridge {
 public:
  // About three readings to a tick of the game: a press reaches it within a third of a tick.
  static constexpr UINT kPollPeriodMs = 16;

  GamepadBridge(GamepadPort& pads, App& app, HWND main, const ModalWindows& modals)
      : pads_(pads), app_(app), main_(main), modals_(modals) {}

  // One reading, as the window's poll timer runs it; inMenu while a menu has the keyboard.
  void Poll(bool inMenu);

 private:
  void AnswerInModal(HWND modal, const GamepadState& before, const GamepadState& now);
  void LetGo(const GamepadState& before, const GamepadState& now);
  void Steer(const GamepadState& now);
  void PressKeys(const GamepadState& before, const GamepadState& now);

  GamepadPort& pads_;
  App& app_;
  HWND main_;
  const ModalWindows& modals_;
  GamepadState held_;  // as last read
  // The button the directions moved to in the open dialog, which A presses.
  HWND movedTo_ = nullptr;
};

// Answers the box or dialog as a click on the button would: Yes (else OK) for accept; No
// (else Cancel, as Escape) for cancel.
void AnswerModal(HWND modal, bool accept);

}  // namespace dravik
