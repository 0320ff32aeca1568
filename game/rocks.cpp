#include "game/rocks.h"

#include <algorithm>

namespace dravik {

namespace {

// The interval to the next rock is 200 - spawnStep ticks; while the field is full the last
// rock's age stops two above that, so a sweep that makes room lets the next rock in at once.
constexpr std::int32_t kSpawnBase = 200;
constexpr std::int32_t kAgeHeadroom = 2;
constexpr std::int32_t kSpawnStepCeiling = 199;
constexpr std::int32_t kSpawnStepPullBack = 198;

// Off the far edge: -s, -s+1 or -s+2. Off the near edge: s to s+4.
std::int32_t DrawFarRebound(GameWorld& world) {
  return DrawRandom(world.random) % 3 - world.speed;
}

std::int32_t DrawNearRebound(GameWorld& world) {
  return DrawRandom(world.random) % 5 + world.speed;
}

// The comparisons are strict: a rock that lands exactly on 0 or 288 keeps its velocity.
// A position below 0 is, as an unsigned number, above any limit: one comparison per point.
bool OffField(POINT at) {
  const auto farthest =
      std::max(static_cast<std::uint32_t>(at.x), static_cast<std::uint32_t>(at.y));
  return farthest > static_cast<std::uint32_t>(kFieldLimit);
}

void Rebound(GameWorld& world, std::int32_t& position, std::int32_t& velocity) {
  if (position > kFieldLimit) {
    velocity = DrawFarRebound(world);
    position = kFieldLimit;
  } else if (position < 0) {
    velocity = DrawNearRebound(world);
    position = 0;
  }
}

// Returns where the rock now stands.
POINT MoveRock(GameWorld& world, tagRock& rock) {
  POINT at{rock.x + rock.dx, rock.y + rock.dy};
  // Neither axis's move depends on the other's rebound; the rebounds take their draws x
  // before y. One branch for both axes: most moves need neither.
  if (OffField(at)) {
    Rebound(world, at.x, rock.dx);
    Rebound(world, at.y, rock.dy);
  }
  rock.x = at.x;
  rock.y = at.y;
  return at;
}

void SpawnBehind(GameWorld& world, tagRock& last, RockContacts& contacts, TickOutlet& outlet) {
  const std::int32_t n = world.spawnStep;
  if (last.age < kSpawnBase + kAgeHeadroom - n) {
    ++last.age;
  }
  if (last.age < kSpawnBase - n || world.rockCount >= kMaxRocks) {
    return;
  }
  last.nextRock = CreateRock(world);
  AddRock(world, contacts, *last.nextRock);
  outlet.RaiseCue(Cue::NewRock);
  ++world.rockCount;
  ++world.spawnStep;
  // From here on the interval alternates 2 and 1 ticks.
  if (world.spawnStep > kSpawnStepCeiling) {
    world.spawnStep = kSpawnStepPullBack;
  }
}

// Moves every rock in list order and notes each in the record.
// A walk that waits on each link before it can fetch the next rock is what a full field
// costs most, so the walk follows the order the last one found, rock after rock, and only
// checks that each link still leads where that order says: the processor fetches the next
// rock while the check is under way. From the first link that differs (a rock came or went)
// the walk goes link by link and notes the order afresh.
void MoveInListOrder(GameWorld& world, RockContacts& contacts) {
  RockPool& pool = world.rockPool;
  const auto known = static_cast<std::size_t>(pool.listOrderLength);
  std::size_t count = 0;
  tagRock* expected = world.rocks;
  for (; count < known && pool.listOrder[count] == expected; ++count) {
    tagRock& rock = *pool.listOrder[count];
    SetEntry(contacts, count, MoveRock(world, rock));
    expected = rock.nextRock;
  }
  contacts.count = static_cast<int>(count);
  pool.listOrderLength = contacts.count;
  for (tagRock* rock = expected; rock != nullptr && contacts.count < kMaxRocks;
       rock = rock->nextRock) {
    MoveRock(world, *rock);
    AddRock(world, contacts, *rock);
  }
}

}  // namespace

tagRock* CreateRock(GameWorld& world) {
  tagRock* rock = AllocateRock(world.rockPool);
  rock->x = DrawRandom(world.random) % kFieldLimit;
  rock->startX = rock->x;
  rock->y = kFieldLimit;
  rock->startY = kFieldLimit;
  rock->dx = world.speed;
  rock->dy = world.speed;
  rock->nextRock = nullptr;
  rock->age = 0;
  return rock;
}

void ResetRocks(GameWorld& world) {
  // A world that has not been created yet gets the one rock the field always holds.
  if (world.rocks == nullptr) {
    world.rocks = AllocateRock(world.rockPool);
  }
  tagRock& first = *world.rocks;
  first.x = kFieldLimit;
  first.startX = kFieldLimit;
  first.y = kFieldLimit;
  first.startY = kFieldLimit;
  first.dx = world.speed;
  first.dy = world.speed;
  first.age = 0;
  while (first.nextRock != nullptr) {
    tagRock* gone = first.nextRock;
    first.nextRock = gone->nextRock;
    FreeRock(world.rockPool, gone);
  }
  world.spawnStep = 0;
  world.rockCount = 1;
}

RockContacts MoveRocks(GameWorld& world, TickOutlet& outlet) {
  RockContacts contacts;
  MoveInListOrder(world, contacts);
  if (contacts.count > 0) {
    // The rock appended here does not move until the next tick.
    SpawnBehind(world, *RockAt(world, contacts.count - 1), contacts, outlet);
  }
  TestContacts(world, contacts);
  return contacts;
}

}  // namespace dravik
