#include "game/collisions.h"

#include <cstdint>

#include "game/rocks.h"
#include "game/vector_clones.h"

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

// |a - b| <= reach, as a - b + reach in 0..2 reach: one unsigned comparison without a branch,
// so that a loop of them over plain arrays vectorises. 1 or 0.
std::int32_t WithinReach(std::int32_t a, std::int32_t b, std::int32_t reach) {
  const std::uint32_t shifted = static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b) +
                                static_cast<std::uint32_t>(reach);
  return static_cast<std::int32_t>(shifted <= 2 * static_cast<std::uint32_t>(reach));
}

std::int32_t Touches(std::int32_t x, std::int32_t y, POINT at, Reach reach) {
  return WithinReach(x, at.x, reach.x) & WithinReach(y, at.y, reach.y);
}

bool Touches(const tagRock& rock, POINT at, Reach reach) {
  return Touches(rock.x, rock.y, at, reach) != 0;
}

// A removed rock no longer counts for the hit test.
void ForgetRock(RockContacts& contacts, int entry) {
  const auto index = static_cast<std::size_t>(entry);
  contacts.shipTouches -= contacts.touchesShip[index];
  contacts.touchesShip[index] = 0;
}

// Returns the entry of the record at which the list now begins.
int SweepFirstRock(GameWorld& world, RockContacts& contacts, TickOutlet& outlet) {
  if (contacts.count == 0 || contacts.touchesSweeper[0] == 0) {
    return 0;
  }
  tagRock* first = RockAt(world, 0);
  ForgetRock(contacts, 0);
  if (contacts.count > 1) {
    world.rocks = RockAt(world, 1);
    FreeRock(world.rockPool, first);
    --world.rockCount;
    outlet.RaiseCue(Cue::RockSwept);
    return 1;
  }
  FreeRock(world.rockPool, first);
  outlet.RaiseCue(Cue::RockSwept);
  // The field is never empty: a fresh rock enters at once. spawnStep gains one without the
  // pull-back to 198; the next new rock applies it. Nothing follows it, so the walk below
  // has nothing to test, but the hit test takes it.
  world.rocks = CreateRock(world);
  ++world.spawnStep;
  contacts.count = 0;
  AddRock(world, contacts, *world.rocks);
  TestContacts(world, contacts);
  return 0;
}

// Only rocks behind the first are tested, so a rock that has just become the first rock is
// left for the next tick. The record holds the list in order: the rock after entry f is
// entry f + 1 until f is unlinked.
void SweepFollowingRocks(GameWorld& world, RockContacts& contacts, int first, TickOutlet& outlet) {
  int c = first;
  for (int f = first + 1; f < contacts.count; ++f) {
    if (contacts.touchesSweeper[static_cast<std::size_t>(f)] == 0) {
      c = f;
      continue;
    }
    tagRock* predecessor = RockAt(world, c);
    tagRock* rock = RockAt(world, f);
    ForgetRock(contacts, f);
    if (f + 1 < contacts.count) {
      predecessor->nextRock = rock->nextRock;
      outlet.RaiseCue(Cue::RockSwept);
      FreeRock(world.rockPool, rock);
      --world.rockCount;
      // Stay at c: the rock that now follows it is tested next.
    } else {
      FreeRock(world.rockPool, rock);
      outlet.RaiseCue(Cue::RockSwept);
      predecessor->nextRock = nullptr;
      // The predecessor paces new rocks from now on, as if it had waited one tick.
      predecessor->age = 1;
      --world.rockCount;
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

// With wider vectors where the processor has them.
DRAVIK_VECTOR_CLONES void TestContacts(const GameWorld& world, RockContacts& contacts) {
  const POINT large = world.trail[kLargeSweeperEntry];
  const POINT small = world.trail[kSmallSweeperEntry];
  const POINT ship{world.ship.x, world.ship.y};
  int sweeperTouches = 0;
  int shipTouches = 0;
  // One plain loop over plain arrays, without a branch, which the compiler vectorises: the
  // same tests as ShipHitsRock and SweeperHitsRock, rock by rock.
  const auto count = static_cast<std::size_t>(contacts.count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::int32_t x = contacts.x[i];
    const std::int32_t y = contacts.y[i];
    const std::int32_t sweeper =
        Touches(x, y, large, kLargeSweeperReach) | Touches(x, y, small, kSmallSweeperReach);
    const std::int32_t hit = Touches(x, y, ship, kShipReach);
    contacts.touchesSweeper[i] = sweeper;
    contacts.touchesShip[i] = hit;
    sweeperTouches += sweeper;
    shipTouches += hit;
  }
  contacts.sweeperTouches = sweeperTouches;
  contacts.shipTouches = shipTouches;
}

RockContacts FindContacts(GameWorld& world) {
  RockContacts contacts;
  for (tagRock* rock = world.rocks; rock != nullptr && contacts.count < kMaxRocks;
       rock = rock->nextRock) {
    AddRock(world, contacts, *rock);
  }
  TestContacts(world, contacts);
  return contacts;
}

void SweepRocks(GameWorld& world, TickOutlet& outlet) {
  RockContacts contacts = FindContacts(world);
  SweepRocks(world, contacts, outlet);
}

void SweepRocks(GameWorld& world, RockContacts& contacts, TickOutlet& outlet) {
  // Most ticks no rock touches a sweeper.
  if (contacts.sweeperTouches == 0) {
    return;
  }
  const int first = SweepFirstRock(world, contacts, outlet);
  SweepFollowingRocks(world, contacts, first, outlet);
}

bool ShipHitsRock(const RockContacts& contacts) {
  return contacts.shipTouches > 0;
}

}  // namespace dravik
