/*
 * Checks how near a rock must come to touch the ship or one of the two sweepers. The parameterized
 * cases put one rock at a chosen offset from a single reacher and ask both collision functions, so
 * a hit credited to the wrong one fails too. The two plain tests then cover what single-rock cases
 * cannot: the search through a longer list, and both sweepers in play at once.
 */
#include "game/collisions.h"

#include <gtest/gtest.h>

#include <utility>

#include "game/world.h"
#include "rock_list.h"

namespace dravik {
namespace {

using testing::BuildRocks;

enum class Reacher { Ship, LargeSweeper, SmallSweeper };

struct ReachCase {
  Reacher reacher;
  std::int32_t offsetX;  // rock minus reacher
  std::int32_t offsetY;
  bool touches;
};

// The reacher sits at (100, 100); the other two are parked where they reach nothing near it.
class ContactReach : public ::testing::TestWithParam<ReachCase> {
 protected:
  void SetUp() override {
    // Far enough for every case: the rock gets no further than 137 on an axis, which leaves 113 to
    // the parked position, while the widest reach is 36.
    world_.ship = tagShip{250, 250, 0, 0, 3, 3};
    world_.trail.fill(POINT{250, 250});
    const POINT at{100, 100};
    switch (GetParam().reacher) {
      case Reacher::Ship:
        world_.ship.x = at.x;
        world_.ship.y = at.y;
        break;
      case Reacher::LargeSweeper:
        world_.trail[kLargeSweeperEntry] = at;
        break;
      case Reacher::SmallSweeper:
        world_.trail[kSmallSweeperEntry] = at;
        break;
    }
    BuildRocks(world_, {{100 + GetParam().offsetX, 100 + GetParam().offsetY, 0, 0, 0}});
  }
  GameWorld world_;
};

TEST_P(ContactReach, CountsAContactUpToTheReachOnBothAxesInclusive) {
  const bool isShip = GetParam().reacher == Reacher::Ship;
  // A ship case also demands that no sweeper hits, and a sweeper case that the ship does not.
  EXPECT_EQ(ShipHitsRock(world_), isShip && GetParam().touches);
  EXPECT_EQ(SweeperHitsRock(world_, *world_.rocks), !isShip && GetParam().touches);
}

// Each reach is tried on its exact limit and one step beyond. The ship touches at (36, 32) but not
// at (37, 0) or (0, 33); the steps beyond change one axis and leave the other at 0, so each limit
// is tested by itself.
INSTANTIATE_TEST_SUITE_P(BordersOfEveryReach, ContactReach,
                         ::testing::Values(ReachCase{Reacher::Ship, 0, 0, true},
                                           ReachCase{Reacher::Ship, 36, 32, true},
                                           ReachCase{Reacher::Ship, -36, -32, true},
                                           ReachCase{Reacher::Ship, 36, -32, true},
                                           ReachCase{Reacher::Ship, 37, 0, false},
                                           ReachCase{Reacher::Ship, -37, 0, false},
                                           ReachCase{Reacher::Ship, 0, 33, false},
                                           ReachCase{Reacher::Ship, 0, -33, false},
                                           ReachCase{Reacher::LargeSweeper, 26, 22, true},
                                           ReachCase{Reacher::LargeSweeper, -26, -22, true},
                                           ReachCase{Reacher::LargeSweeper, 27, 0, false},
                                           ReachCase{Reacher::LargeSweeper, -27, 0, false},
                                           ReachCase{Reacher::LargeSweeper, 0, 23, false},
                                           ReachCase{Reacher::LargeSweeper, 0, -23, false},
                                           ReachCase{Reacher::SmallSweeper, 16, 12, true},
                                           ReachCase{Reacher::SmallSweeper, -16, -12, true},
                                           ReachCase{Reacher::SmallSweeper, 17, 0, false},
                                           ReachCase{Reacher::SmallSweeper, -17, 0, false},
                                           ReachCase{Reacher::SmallSweeper, 0, 13, false},
                                           ReachCase{Reacher::SmallSweeper, 0, -13, false}));

TEST(ShipHitsRock, EveryRockOfTheListTakesPart) {
  GameWorld world;
  world.ship = tagShip{100, 100, 0, 0, 3, 3};
  // All three start out of reach of the ship at (100, 100): each is at least 100 away on both
  // axes.
  BuildRocks(world, {{0, 288, 0, 0, 0}, {288, 0, 0, 0, 0}, {288, 288, 0, 0, 0}});
  EXPECT_FALSE(ShipHitsRock(world));
  // At (130, 70) the middle rock is 30 away on both axes, within 36 and 32.
  world.rocks->nextRock->x = 130;
  world.rocks->nextRock->y = 70;
  EXPECT_TRUE(ShipHitsRock(world)) << "a middle rock";
  // Takes the middle rock out of reach again; otherwise it would still be the one that makes the
  // next check pass.
  world.rocks->nextRock->x = 288;
  // (64, 132) is 36 and 32 away, exactly on the ship's limits.
  testing::LastRock(world).x = 64;
  testing::LastRock(world).y = 132;
  EXPECT_TRUE(ShipHitsRock(world)) << "the last rock";
}

// Large sweeper at x 100, small one at x 150: their reaches leave a gap at 127..133.
TEST(SweeperHitsRock, EitherSweeperIsEnough) {
  GameWorld world;
  world.trail[kLargeSweeperEntry] = POINT{100, 100};
  world.trail[kSmallSweeperEntry] = POINT{150, 100};
  // The rock shares y 100 with both sweepers, so x alone decides.
  BuildRocks(world, {{0, 100, 0, 0, 0}});
  // The four values enclose the gap: 126 is 100 + 26 and 134 is 150 - 16, the last hits of the
  // large and the small sweeper.
  for (const auto& [x, swept] :
       {std::pair{126, true}, std::pair{127, false}, std::pair{133, false}, std::pair{134, true}}) {
    world.rocks->x = x;
    EXPECT_EQ(SweeperHitsRock(world, *world.rocks), swept) << x;
  }
}

}  // namespace
}  // namespace dravik
