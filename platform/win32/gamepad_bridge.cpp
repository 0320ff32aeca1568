#include "platform/win32/gamepad_bridge.h"

#include <utility>

#include "ports/command_ids.h"
#include "shell/gamepad_keys.h"
#include "shell/keyboard.h"

namespace dravik {

namespace {

// user32's button identifiers of a message box (the core's IDOK and IDCANCEL are the same).
constexpr int kYesButton = 6;
constexpr int kNoButton = 7;

void ClickIfThere(HWND modal, int first, int second) {
  for (int id : {first, second}) {
    if (HWND button = ::GetDlgItem(modal, id); button != nullptr && ::IsWindowEnabled(button)) {
      ::SendMessageW(button, BM_CLICK, 0, 0);
      return;
    }
  }
  ::PostMessageW(modal, WM_COMMAND, static_cast<WPARAM>(second), 0);
}

// Tab or Shift+Tab as the dialog manager takes them: the focus moves over the controls that
// take it, and the default button follows a push button. The push button moved to, if any.
HWND MoveDialogFocus(HWND dialog, bool forward) {
  ::SendMessageW(dialog, WM_NEXTDLGCTL, forward ? 0 : 1, FALSE);
  HWND focus = ::GetFocus();
  if (focus == nullptr || !::IsChild(dialog, focus)) {
    return nullptr;
  }
  const auto code = static_cast<LRESULT>(::SendMessageW(focus, WM_GETDLGCODE, 0, 0));
  return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0 ? focus : nullptr;
}

}  // namespace

void AnswerModal(HWND modal, bool accept) {
  if (accept) {
    ClickIfThere(modal, kYesButton, IDOK);
  } else {
    ClickIfThere(modal, kNoButton, IDCANCEL);
  }
}

void GamepadBridge::Poll(bool inMenu) {
  const GamepadState now = pads_.Read();
  const GamepadState before = std::exchange(held_, now);
  if (!::IsWindow(main_)) {
    return;
  }
  // A direction let go reaches the game wherever the focus is, so that none stays held.
  LetGo(before, now);
  // What happens while another program has the focus is not the game's, as with the keys.
  if (::GetActiveWindow() == nullptr) {
    return;
  }
  if (HWND modal = modals_.Innermost(); modal != nullptr && modal != main_) {
    AnswerInModal(modal, before, now);
    return;
  }
  if (inMenu) {
    return;
  }
  Steer(now);
  PressKeys(before, now);
}

// A is OK wherever the keyboard focus is, unless the directions moved to a button of this
// dialog: then it presses that one, as Enter would. A box's buttons are not moved between: A
// is always its Yes.
void GamepadBridge::AnswerInModal(HWND modal, const GamepadState& before,
                                  const GamepadState& now) {
  if (movedTo_ != nullptr && !(::IsWindow(movedTo_) && ::IsChild(modal, movedTo_))) {
    movedTo_ = nullptr;
  }
  if (WentDown(before.up, now.up) || WentDown(before.down, now.down)) {
    if (modals_.IsOpenDialog(modal)) {
      movedTo_ = MoveDialogFocus(modal, now.down);
    }
  } else if (WentDown(before.accept, now.accept)) {
    if (HWND button = std::exchange(movedTo_, nullptr);
        button != nullptr && ::GetFocus() == button && ::IsWindowEnabled(button)) {
      ::SendMessageW(button, BM_CLICK, 0, 0);
    } else {
      AnswerModal(modal, true);
    }
  } else if (WentDown(before.cancel, now.cancel)) {
    AnswerModal(modal, false);
  }
}

void GamepadBridge::LetGo(const GamepadState& before, const GamepadState& now) {
  for (const GamepadDirection& direction : kGamepadDirections) {
    if (before.*direction.held && !(now.*direction.held)) {
      HandleKey(app_, direction.virtualKey, false);
    }
  }
}

// A held direction presses its arrow again on every reading, as a held key repeats.
void GamepadBridge::Steer(const GamepadState& now) {
  for (const GamepadDirection& direction : kGamepadDirections) {
    if (now.*direction.held) {
      HandleKey(app_, direction.virtualKey, true);
    }
  }
}

// The buttons act once per press: a held Start does not pause and resume over and over.
void GamepadBridge::PressKeys(const GamepadState& before, const GamepadState& now) {
  if (WentDown(before.start, now.start)) {
    HandleChar(app_, 'p');
  }
  if (WentDown(before.back, now.back)) {
    HandleChar(app_, 'n');
  }
}

}  // namespace dravik
