#include "game/tick.h"

#include <charconv>
#include <string_view>

#include "game/collisions.h"
#include "game/rocks.h"
#include "game/ship.h"

namespace dravik {

namespace {

void ShowScore(const GameWorld& world, TickOutlet& outlet) {
  // "Score: %i", formatted without a heap allocation since it runs on every tick.
  constexpr std::string_view kPrefix = "Score: ";
  char text[32];
  kPrefix.copy(text, kPrefix.size());
  const auto end = std::to_chars(text + kPrefix.size(), text + sizeof text, world.score).ptr;
  outlet.ShowScore(std::string_view(text, static_cast<std::size_t>(end - text)));
}

}  // namespace

void GameTick(GameWorld& world, TickOutlet& outlet) {
  if (world.state != PlayState::Playing) {
    return;
  }
  ++world.score;
  ShowScore(world, outlet);
  MoveShip(world);
  // The rocks stand still from here to the hit test: what each touches is noted as it moves.
  RockContacts contacts = MoveRocks(world, outlet);
  SweepRocks(world, contacts, outlet);
  // The frame comes before the hit test, so the crash frame shows the positions of the hit.
  outlet.ShowFrame(world);
  if (ShipHitsRock(contacts)) {
    StartCrash(world, outlet);
  }
}

void StartCrash(GameWorld& world, TickOutlet& outlet) {
  // The held flags, the ship, the rocks and the score stay as they were at the crash.
  world.state = PlayState::Stopped;
  outlet.SetCrashMenus();
  outlet.RaiseCue(Cue::Crash);
  world.crashActive = 1;
}

}  // namespace dravik
