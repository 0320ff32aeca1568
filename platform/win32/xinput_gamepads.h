#pragma once

#include <xinput.h>

#include <array>

#include "platform/win32/windows_api.h"
#include "ports/gamepad_port.h"

namespace dravik {

// One controller's reading in the program's terms: the D-pad or the left stick past its dead
// zone for the directions; Start, Back, A and B for the buttons. The same mapping as on Linux.
GamepadState GamepadStateOf(const XINPUT_GAMEPAD& pad);

// The XInput controllers, up to four, read on demand; they may come and go between reads. XInput
// is loaded when there, so that the program needs no DLL that a Windows lacks.
class XInputGamepads final : public GamepadPort {
 public:
  static constexpr int kStickDeadZone = 8000;

  XInputGamepads();
  XInputGamepads(const XInputGamepads&) = delete;
  XInputGamepads& operator=(const XInputGamepads&) = delete;
  ~XInputGamepads() override;

  GamepadState Read() override;

 private:
  using GetState = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

  HMODULE library_ = nullptr;
  GetState getState_ = nullptr;
  // An empty slot is asked again only now and then: asking costs time on some systems.
  std::array<int, XUSER_MAX_COUNT> waitBeforeAsking_{};
};

}  // namespace dravik
