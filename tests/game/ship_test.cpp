/*
 * Moves a ship with MoveShip under held-key flags and checks its position, its facing and its
 * trail of past positions, as well as the state ResetShip sets up. A move reads the flags and the
 * world's speed, clamps the ship to 0..288 on both axes, shifts the trail and records the clamped
 * position in entry 0. The two sweepers are simply two later trail entries, so they repeat the
 * ship's path with a fixed delay.
 */
#include "game/ship.h"

#include <gtest/gtest.h>

#include "game/world.h"

namespace dravik {
namespace {

struct Keys {
  int right = 0;
  int left = 0;
  int down = 0;
  int up = 0;
};

// Writes all four flags, so a key held by an earlier call and not named again is released.
void Hold(GameWorld& world, Keys keys) {
  world.rightHeld = keys.right;
  world.leftHeld = keys.left;
  world.downHeld = keys.down;
  world.upHeld = keys.up;
}

struct SteerCase {
  Keys keys;
  int stepX;  // in units of the speed
  int stepY;
  // Counts eighths of a turn from 0 at right, going through down because y grows downward: 2 is
  // down, 4 left, 6 up, and the odd values lie between.
  std::int32_t facing;
};

// The ship sits mid-field facing left and up (5) before the move.
class ShipSteering : public ::testing::TestWithParam<SteerCase> {};

TEST_P(ShipSteering, MovesByTheWinningKeysAndFacesByTheHeldFlags) {
  GameWorld world;
  world.speed = kMediumSpeed;
  world.ship.x = 144;
  world.ship.y = 144;
  world.facing = 5;
  Hold(world, GetParam().keys);
  MoveShip(world);
  EXPECT_EQ(world.ship.x, 144 + GetParam().stepX * kMediumSpeed);
  EXPECT_EQ(world.ship.y, 144 + GetParam().stepY * kMediumSpeed);
  EXPECT_EQ(world.facing, GetParam().facing);
}

// Right beats left and up beats down for the move; for the facing down is tested before up.
INSTANTIATE_TEST_SUITE_P(
    EveryKeyCombination, ShipSteering,
    ::testing::Values(SteerCase{{0, 0, 0, 0}, 0, 0, 5},  // facing kept
                      SteerCase{{1, 0, 0, 0}, 1, 0, 0}, SteerCase{{0, 1, 0, 0}, -1, 0, 4},
                      SteerCase{{0, 0, 1, 0}, 0, 1, 2}, SteerCase{{0, 0, 0, 1}, 0, -1, 6},
                      SteerCase{{1, 1, 0, 0}, 1, 0, 0}, SteerCase{{1, 0, 1, 0}, 1, 1, 1},
                      SteerCase{{1, 0, 0, 1}, 1, -1, 7}, SteerCase{{0, 1, 1, 0}, -1, 1, 3},
                      SteerCase{{0, 1, 0, 1}, -1, -1, 5}, SteerCase{{0, 0, 1, 1}, 0, -1, 2},
                      SteerCase{{1, 1, 1, 0}, 1, 1, 1}, SteerCase{{1, 1, 0, 1}, 1, -1, 7},
                      SteerCase{{1, 0, 1, 1}, 1, -1, 1}, SteerCase{{0, 1, 1, 1}, -1, -1, 3},
                      SteerCase{{1, 1, 1, 1}, 1, -1, 1}));

struct EdgeCase {
  std::int32_t speed;
  POINT start;
  Keys keys;
  POINT end;
};

class ShipAtTheEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(ShipAtTheEdge, StaysWithinTheField) {
  GameWorld world;
  world.speed = GetParam().speed;
  world.ship.x = GetParam().start.x;
  world.ship.y = GetParam().start.y;
  Hold(world, GetParam().keys);
  MoveShip(world);
  EXPECT_EQ((POINT{world.ship.x, world.ship.y}), GetParam().end);
  EXPECT_EQ(world.trail[0], GetParam().end) << "the trail takes the clamped position";
}

// Each axis is clamped on its own. In the last case right and up carry the ship from (287, 11)
// past both limits in one move, and it ends at (288, 0).
INSTANTIATE_TEST_SUITE_P(
    Clamps, ShipAtTheEdge,
    ::testing::Values(EdgeCase{kFastSpeed, {280, 100}, {1, 0, 0, 0}, {288, 100}},
                      EdgeCase{kSlowSpeed, {288, 100}, {1, 0, 0, 0}, {288, 100}},
                      EdgeCase{kMediumSpeed, {281, 100}, {1, 0, 0, 0}, {288, 100}},
                      EdgeCase{kSlowSpeed, {286, 100}, {1, 0, 0, 0}, {288, 100}},
                      EdgeCase{kMediumSpeed, {100, 282}, {0, 0, 1, 0}, {100, 288}},
                      EdgeCase{kSlowSpeed, {1, 100}, {0, 1, 0, 0}, {0, 100}},
                      EdgeCase{kSlowSpeed, {0, 100}, {0, 1, 0, 0}, {0, 100}},
                      EdgeCase{kSlowSpeed, {100, 0}, {0, 0, 0, 1}, {100, 0}},
                      EdgeCase{kMediumSpeed, {100, 284}, {0, 0, 1, 0}, {100, 288}},
                      EdgeCase{kFastSpeed, {5, 283}, {0, 1, 1, 0}, {0, 288}},
                      EdgeCase{kFastSpeed, {287, 11}, {1, 0, 0, 1}, {288, 0}}));

TEST(ShipFacing, TurnsEvenWhereItCannotMove) {
  GameWorld world;
  world.ship.x = 288;
  world.ship.y = 0;
  world.facing = 4;
  Hold(world, {1, 0, 0, 0});
  MoveShip(world);
  EXPECT_EQ(world.facing, 0);
  // This also releases right, so the facing becomes 6 (up) and not 7 (right and up).
  Hold(world, {0, 0, 0, 1});
  MoveShip(world);
  EXPECT_EQ(world.facing, 6);
  EXPECT_EQ((POINT{world.ship.x, world.ship.y}), (POINT{288, 0}));
}

TEST(ShipReset, StartsOnTheTopEdgeWithBothSweepersOnTheShip) {
  GameWorld world;
  world.ship = tagShip{200, 150, 0, 0, 7, 7};
  world.trail.fill(POINT{9, 9});
  world.speed = kFastSpeed;
  ResetShip(world);
  // The first draw of a new world is 5540, and 5540 % 288 is 68.
  EXPECT_EQ(world.ship.x, 5540 % 288);
  EXPECT_EQ(world.ship.startX, world.ship.x);
  EXPECT_EQ(world.ship.y, 0);
  EXPECT_EQ(world.ship.startY, 0);
  EXPECT_EQ(world.ship.dx, 7) << "a reset keeps the ship's own step";
  for (const POINT& entry : world.trail) {
    EXPECT_EQ(entry, (POINT{world.ship.x, 0}));
  }
  // The upper half, 0x15A4, is 5540, the draw that was used for x.
  EXPECT_EQ(world.random.state, 0x000015A400004E36ull) << "exactly one draw";
}

class ShipTrail : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateWorld(world_);
    ResetWorld(world_);  // ship at (36, 0)
  }
  GameWorld world_;
};

TEST_F(ShipTrail, EachEntryHoldsThePositionOfThatManyTicksBefore) {
  world_.rightHeld = 1;
  world_.downHeld = 1;
  for (int tick = 1; tick <= 12; ++tick) {
    MoveShip(world_);
  }
  for (int k = 0; k < kTrailLength; ++k) {
    const std::int32_t step = 3 * (12 - k);
    // Entry k was recorded k ticks ago. After 12 ticks of 3 units, entry 0 is (72, 36), and entry
    // 5 is 7 steps from the start, at (57, 21).
    EXPECT_EQ(world_.trail[static_cast<std::size_t>(k)], (POINT{36 + step, step})) << k;
  }
}

TEST_F(ShipTrail, TheFirstMoveLeavesTheStartBehindInEveryOtherEntry) {
  world_.leftHeld = 1;
  MoveShip(world_);
  EXPECT_EQ(world_.trail[0], (POINT{33, 0}));
  // The reset filled the whole trail with (36, 0), so this first shift only moves equal values.
  for (int k = 1; k < kTrailLength; ++k) {
    EXPECT_EQ(world_.trail[static_cast<std::size_t>(k)], (POINT{36, 0})) << k;
  }
}

TEST_F(ShipTrail, TheSweepersCatchUpWithAStillShipAfterFiveAndNineTicks) {
  world_.rightHeld = 1;
  // Ten moves put a different x in each of entries 0 to 9, from 66 down to 39. Without them a
  // sweeper entry could equal the resting place from the start, and the tick counts below would
  // show nothing.
  for (int tick = 0; tick < 10; ++tick) {
    MoveShip(world_);
  }
  world_.rightHeld = 0;
  const POINT still{world_.ship.x, world_.ship.y};
  for (int tick = 1; tick <= 9; ++tick) {
    MoveShip(world_);
    EXPECT_EQ(world_.trail[0], still);
    EXPECT_EQ(world_.trail[1], still) << "the trail shifts even when the ship stands";
    EXPECT_EQ(world_.trail[kLargeSweeperEntry] == still, tick >= 5) << tick;
    EXPECT_EQ(world_.trail[kSmallSweeperEntry] == still, tick >= 9) << tick;
  }
}

}  // namespace
}  // namespace dravik
