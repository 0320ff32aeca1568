#pragma once

#include "ports/command_ids.h"
#include "ports/gamepad_port.h"

namespace dravik {

// The arrow key each of a controller's directions presses, on every platform.
struct GamepadDirection {
  bool GamepadState::*held;
  int virtualKey;
};
inline constexpr GamepadDirection kGamepadDirections[] = {{&GamepadState::left, VK_LEFT},
                                                          {&GamepadState::up, VK_UP},
                                                          {&GamepadState::right, VK_RIGHT},
                                                          {&GamepadState::down, VK_DOWN}};

// A button acts once per press, when it goes down between two readings.
inline bool WentDown(bool before, bool now) {
  return now && !before;
}

}  // namespace dravik
