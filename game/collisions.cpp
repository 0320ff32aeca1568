#include "game/collisions.h"

#include <cstdlib>

#include "game/rocks.h"

namespace dravik {

namespace {

// Reaches compare top-left corners, both ends inclusive, the same in both directions.
struct Reach {
  std::int32_t x;
  std::int32_t y;
};

constexpr Reach kShipReach{36, 32};
constexpr Reach kLargeSweeperReach{26, 22};
constexpr Reach kSmallSweeperReach{16, 12};

bool Touches(const tagRock& rock, POINT at, Reach reach) {
  return std::abs(rock.x - at.x) <= reach.x && std::abs(rock.y - at.y) <= reach.y;
}

void SweepFirstRock(GameWorld& world, TickOutlet& outlet) {
  tagRock* first = world.rocks;
  if (first == nullptr || !SweeperHitsRock(world, *first)) {
    return;
  }
  if (first->nextRock != nullptr) {
    world.rocks = first->nextRock;
    FreeRock(world.rockPool, first);
    --world.rockCount;
    outlet.RaiseCue(Cue::RockSwept);
    return;
  }
  FreeRock(world.rockPool, first);
  outlet.RaiseCue(Cue::RockSwept);
  // The field is never empty: a fresh rock enters at once. spawnStep gains one without the
  // pull-back to 198; the next new rock applies it.
  world.rocks = CreateRock(world);
  ++world.spawnStep;
}

// Only rocks behind the first are tested, so a rock that has just become the first rock is
// left for the next tick.
void SweepFollowingRocks(GameWorld& world, TickOutlet& outlet) {
  tagRock* c = world.rocks;
  while (c != nullptr && c->nextRock != nullptr) {
    tagRock* f = c->nextRock;
    if (!SweeperHitsRock(world, *f)) {
      c = f;
    } else if (f->nextRock != nullptr) {
      c->nextRock = f->nextRock;
      outlet.RaiseCue(Cue::RockSwept);
      FreeRock(world.rockPool, f);
      --world.rockCount;
      // Stay at c: the rock that now follows it is tested next.
    } else {
      FreeRock(world.rockPool, f);
      outlet.RaiseCue(Cue::RockSwept);
      c->nextRock = nullptr;
      // The predecessor paces new rocks from now on, as if it had waited one tick.
      c->age = 1;
      --world.rockCount;
      return;
    }
  }
}

}  // namespace

bool ShipHitsRock(const GameWorld& world) {
  const POINT ship{world.ship.x, world.ship.y};
  for (const tagRock* rock = world.rocks; rock != nullptr; rock = rock->nextRock) {
    if (Touches(*rock, ship, kShipReach)) {
      return true;
    }
  }
  return false;
}

bool SweeperHitsRock(const GameWorld& world, const tagRock& rock) {
  return Touches(rock, world.trail[kLargeSweeperEntry], kLargeSweeperReach) ||
         Touches(rock, world.trail[kSmallSweeperEntry], kSmallSweeperReach);
}

void SweepRocks(GameWorld& world, TickOutlet& outlet) {
  SweepFirstRock(world, outlet);
  SweepFollowingRocks(world, outlet);
}

}  // namespace dravik
