#include "replay/replay_check.h"

#include "game/tick.h"
#include "replay/held_arrows.h"

namespace dravik {

namespace {

// A tick's score, frames, cues and menus are for a window; here only the world counts.
class UnseenTick final : public TickOutlet {
 public:
  void ShowScore(std::string_view) override {}
  void ShowFrame(const GameWorld&) override {}
  void RaiseCue(Cue) override {}
  void SetCrashMenus() override {}
};

}  // namespace

bool ReplaysAsRecorded(const Recording& recording) {
  // A new game's start, from the recorded random state, speed and facing, as a replay has it.
  GameWorld world;
  CreateWorld(world);
  world.random.state = recording.randomState;
  world.speed = recording.speed;
  world.facing = recording.facing;
  ResetWorld(world);
  world.state = PlayState::Playing;
  UnseenTick outlet;
  std::uint32_t played = 0;
  while (world.state == PlayState::Playing && played < recording.tickCount) {
    SetHeldArrows(world, ArrowsOfTick(recording, played));
    ++played;
    GameTick(world, outlet);
  }
  const bool crashed = world.crashActive != 0;
  return world.score == recording.score && played == recording.tickCount &&
         crashed == (recording.end == GameEnd::Crash);
}

}  // namespace dravik
