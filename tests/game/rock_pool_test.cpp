/*
 * Fills a pool of kMaxRocks slots through AllocateRock, gives slots back with FreeRock, and checks
 * that a slot comes out zeroed on first use and again on reuse. With the pool full, one free
 * leaves a single candidate slot.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "game/world.h"

namespace dravik {
namespace {

TEST(RockPool, HandsOutDistinctZeroedSlotsUpToTheFieldLimit) {
  RockPool pool;
  std::set<tagRock*> seen;
  for (int i = 0; i < kMaxRocks; ++i) {
    tagRock* rock = AllocateRock(pool);
    EXPECT_EQ(rock->nextRock, nullptr);
    EXPECT_EQ(rock->x, 0);
    EXPECT_EQ(rock->age, 0);
    EXPECT_TRUE(seen.insert(rock).second);
  }
}

// A full pool: the only slot an allocation can take is the one just freed.
class FullRockPool : public ::testing::Test {
 protected:
  void SetUp() override {
    for (tagRock*& rock : rocks_) {
      rock = AllocateRock(pool_);
    }
  }
  RockPool pool_;
  std::array<tagRock*, kMaxRocks> rocks_{};
};

TEST_F(FullRockPool, AFreedSlotIsReusedZeroed) {
  tagRock* rock = rocks_[40];
  // The slot is dirtied before it is freed, so zeros left from its first use cannot satisfy the
  // checks below.
  rock->x = 123;
  rock->age = 77;
  rock->nextRock = rocks_[41];
  FreeRock(pool_, rock);
  tagRock* again = AllocateRock(pool_);
  EXPECT_EQ(again, rock);
  EXPECT_EQ(again->x, 0);
  EXPECT_EQ(again->age, 0);
  EXPECT_EQ(again->nextRock, nullptr);
}

TEST_F(FullRockPool, FreeingOneRockLeavesTheRocksBehindItHeld) {
  rocks_[0]->nextRock = rocks_[1];
  rocks_[1]->nextRock = rocks_[2];
  FreeRock(pool_, rocks_[0]);
  // FreeRock clears the link of the freed rock but does not follow it, so rocks 1 and 2 stay held.
  EXPECT_EQ(rocks_[0]->nextRock, nullptr);
  EXPECT_EQ(rocks_[1]->nextRock, rocks_[2]);
  EXPECT_EQ(AllocateRock(pool_), rocks_[0]);
}

TEST(RockPoolDeathTest, RunningOutOfRocksEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  RockPool pool;
  for (int i = 0; i < kMaxRocks; ++i) {
    AllocateRock(pool);
  }
  EXPECT_DEATH_IF_SUPPORTED(AllocateRock(pool), "");
}

}  // namespace
}  // namespace dravik
