#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/world.h"

namespace dravik::testing {

// A rock for a hand-built list: position, velocity and age.
struct RockPlacement {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  std::int32_t age = 0;
};

// Replaces the world's list with rocks from its own pool, in the given order.
inline void BuildRocks(GameWorld& world, const std::vector<RockPlacement>& placements) {
  world.rockPool = RockPool{};
  world.rocks = nullptr;
  tagRock* last = nullptr;
  for (const RockPlacement& placement : placements) {
    tagRock* rock = AllocateRock(world.rockPool);
    rock->x = placement.x;
    rock->y = placement.y;
    rock->dx = placement.dx;
    rock->dy = placement.dy;
    rock->age = placement.age;
    if (last == nullptr) {
      world.rocks = rock;
    } else {
      last->nextRock = rock;
    }
    last = rock;
  }
  world.rockCount = static_cast<std::int32_t>(placements.size());
}

inline std::vector<tagRock*> ListRocks(const GameWorld& world) {
  std::vector<tagRock*> list;
  for (tagRock* rock = world.rocks; rock != nullptr && list.size() <= kMaxRocks;
       rock = rock->nextRock) {
    list.push_back(rock);
  }
  return list;
}

inline std::vector<POINT> RockPositions(const GameWorld& world) {
  std::vector<POINT> positions;
  for (const tagRock* rock : ListRocks(world)) {
    positions.push_back(POINT{rock->x, rock->y});
  }
  return positions;
}

inline tagRock& LastRock(const GameWorld& world) {
  return *ListRocks(world).back();
}

// The list is never empty, ends, matches rockCount, lives in the world's own pool, and every
// slot in use belongs to it: nothing leaked, nothing dangling.
inline void ExpectSoundList(const GameWorld& world) {
  const std::vector<tagRock*> list = ListRocks(world);
  ASSERT_FALSE(list.empty());
  ASSERT_LE(list.size(), static_cast<std::size_t>(kMaxRocks)) << "the list does not end";
  EXPECT_EQ(static_cast<std::int32_t>(list.size()), world.rockCount);
  std::size_t slotsInUse = 0;
  for (const bool used : world.rockPool.inUse) {
    slotsInUse += used ? 1 : 0;
  }
  EXPECT_EQ(slotsInUse, list.size()) << "a slot is in use by no rock of the list";
  for (const tagRock* rock : list) {
    const auto* first = world.rockPool.storage.data();
    const bool inPool = rock >= first && rock < first + kMaxRocks;
    ASSERT_TRUE(inPool) << "a link leads out of the world's pool";
    EXPECT_TRUE(world.rockPool.inUse[static_cast<std::size_t>(rock - first)])
        << "a link leads to a freed slot";
  }
}

}  // namespace dravik::testing
