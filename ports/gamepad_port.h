#pragma once

#include <functional>

namespace dravik {

// What the game's controllers hold down at one moment, in the program's own terms: the four
// directions (the D-pad, or the left stick past its dead zone) and the four buttons that act
// as keys. With several controllers plugged in, a button counts as held when any holds it.
struct GamepadState {
  bool left = false;
  bool right = false;
  bool up = false;
  bool down = false;
  bool start = false;   // pauses and resumes, like P
  bool back = false;    // a new game, like N
  bool accept = false;  // A: Yes or OK in a box or dialog
  bool cancel = false;  // B: No or Cancel in a box or dialog

  bool operator==(const GamepadState&) const = default;
};

// The controllers plugged in now, read on demand. Controllers may come and go between reads.
class GamepadPort {
 public:
  virtual ~GamepadPort() = default;
  virtual GamepadState Read() = 0;
  // Whether a controller was plugged in at the last Read: with none there is nothing to read
  // until one comes. Controllers that cannot tell count as always plugged in.
  virtual bool AnyPlugged() const { return true; }
  // `changed` runs, on any thread, whenever a controller may have come or gone since.
  virtual void WatchDevices(std::function<void()> changed) { static_cast<void>(changed); }
};

}  // namespace dravik
