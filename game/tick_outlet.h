#pragma once

#include <string_view>

namespace dravik {

struct GameWorld;

enum class Cue { Crash, NewRock, RockSwept };

// What the simulation hands to the rest of the program during a tick, in the tick's order.
// The simulation never reaches for a window or a sound device: it calls these.
class TickOutlet {
 public:
  virtual ~TickOutlet() = default;
  virtual void ShowScore(std::string_view scoreText) = 0;
  virtual void ShowFrame(const GameWorld& world) = 0;
  virtual void RaiseCue(Cue cue) = 0;
  virtual void SetCrashMenus() = 0;
};

}  // namespace dravik
