#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>

#include "game/rocks.h"
#include "game/tick_outlet.h"
#include "game/world.h"

namespace dravik::bench {

// Takes everything a tick hands out and keeps the compiler from dropping it.
class NullOutlet : public TickOutlet {
 public:
  void ShowScore(std::string_view scoreText) override { benchmark::DoNotOptimize(scoreText); }
  void ShowFrame(const GameWorld& world) override { benchmark::DoNotOptimize(&world); }
  void RaiseCue(Cue cue) override { benchmark::DoNotOptimize(cue); }
  void SetCrashMenus() override {}
};

// A game in progress with `rocks` rocks spread over the field, the ship and both sweepers
// in the top-left corner.
inline GameWorld MakeFullField(std::int32_t rocks) {
  GameWorld world;
  world.speed = kMediumSpeed;
  CreateWorld(world);
  ResetWorld(world);
  world.state = PlayState::Playing;
  world.ship.x = 0;
  world.ship.y = 0;
  world.trail.fill(POINT{0, 0});
  tagRock* last = world.rocks;
  while (world.rockCount < rocks) {
    last->nextRock = CreateRock(world);
    last = last->nextRock;
    ++world.rockCount;
  }
  for (tagRock* rock = world.rocks; rock != nullptr; rock = rock->nextRock) {
    rock->x = DrawRandom(world.random) % kFieldLimit;
    rock->y = 64 + DrawRandom(world.random) % (kFieldLimit - 64);
    rock->dx = DrawRandom(world.random) % 15 - 7;
    rock->dy = DrawRandom(world.random) % 15 - 7;
  }
  world.spawnStep = rocks - 1;
  return world;
}

}  // namespace dravik::bench
