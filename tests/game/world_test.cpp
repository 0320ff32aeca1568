/*
 * Checks how a GameWorld is created, reset and copied. Creation and reset take numbers from the
 * world's own random state, so the tests can name exact positions and expect a copied world to go
 * on drawing the same numbers. The PlayedWorld fixture creates and resets a world, then overwrites
 * fields and rocks so that a later reset or copy has something visible to change or keep.
 */
#include "game/world.h"

#include <gtest/gtest.h>

#include "game/rocks.h"
#include "game/tick.h"
#include "recording_outlet.h"
#include "rock_list.h"

namespace dravik {
namespace {

using testing::ExpectSoundList;
using testing::ListRocks;
using testing::RecordingOutlet;

TEST(CreateWorld, TheRockTakesTheFirstDrawAndTheShipTheSecond) {
  GameWorld world;
  CreateWorld(world);
  ASSERT_NE(world.rocks, nullptr);
  const tagRock& rock = *world.rocks;
  EXPECT_EQ(rock.x, 68);  // 5540 % 288
  EXPECT_EQ(rock.startX, 68);
  EXPECT_EQ(rock.y, 288);
  EXPECT_EQ(rock.startY, 288);
  EXPECT_EQ(rock.dx, kSlowSpeed);
  EXPECT_EQ(rock.dy, kSlowSpeed);
  EXPECT_EQ(rock.age, 0);
  EXPECT_EQ(rock.nextRock, nullptr);
  EXPECT_EQ(world.ship.x, 172);  // 221838220 % 288
  EXPECT_EQ(world.ship.y, 0);
  EXPECT_EQ(world.ship.dx, kSlowSpeed);
  EXPECT_EQ(world.ship.dy, kSlowSpeed);
  for (const POINT& entry : world.trail) {
    EXPECT_EQ(entry, (POINT{0, 0}));
  }
}

TEST(CreateWorld, LeavesEveryOtherFieldAtItsStartUpValue) {
  GameWorld world;
  CreateWorld(world);
  EXPECT_EQ(world.state, PlayState::Stopped);
  EXPECT_EQ(world.speed, kSlowSpeed);
  EXPECT_EQ(world.score, 0);
  EXPECT_EQ(world.rockCount, 1);
  EXPECT_EQ(world.spawnStep, 0);
  EXPECT_EQ(world.facing, 0);
  EXPECT_EQ(world.crashActive, 0);
  ExpectSoundList(world);
}

TEST(CreateWorld, TheFirstGameOfAProcessStartsTheSameEveryLaunch) {
  GameWorld world;
  CreateWorld(world);
  ResetWorld(world);
  // CreateWorld has used two draws, so the ship's x on reset comes from the third: 288 * 2415602
  // is 695693376, which leaves 36.
  EXPECT_EQ(world.ship.x, 36);  // the third draw, 695693412 % 288
  EXPECT_EQ(world.ship.y, 0);
  ASSERT_EQ(ListRocks(world).size(), 1u);
  // A remainder of 288 is at most 287, so this x is not drawn the way CreateWorld draws its
  // rock's.
  EXPECT_EQ(world.rocks->x, 288);
  EXPECT_EQ(world.rocks->y, 288);
  for (const POINT& entry : world.trail) {
    EXPECT_EQ(entry, (POINT{36, 0}));
  }
}

// A world in the middle of a lost game: Fast, facing left and up, keys held, rocks about.
class PlayedWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before CreateWorld and not again, so the kFastSpeed that the reset test expects has to
    // survive both calls.
    world_.speed = kFastSpeed;
    CreateWorld(world_);
    ResetWorld(world_);
    world_.state = PlayState::Playing;
    world_.leftHeld = 1;
    world_.upHeld = 1;
    world_.rightHeld = 1;
    world_.downHeld = 1;
    world_.facing = 5;
    world_.score = 900;
    world_.spawnStep = 7;
    testing::BuildRocks(world_, {{10, 10, 3, 3, 5}, {100, 200, 3, -3, 9}, {20, 250, -3, 3, 4}});
    world_.crashActive = 1;
    world_.crashDivider = 1;
    world_.crashFrame = 4;
  }
  GameWorld world_;
};

TEST_F(PlayedWorld, ResetClearsTheKeysAndTheScoreAndKeepsSpeedFacingAndCrashFields) {
  ResetWorld(world_);
  EXPECT_EQ(world_.rightHeld, 0);
  EXPECT_EQ(world_.leftHeld, 0);
  EXPECT_EQ(world_.upHeld, 0);
  EXPECT_EQ(world_.downHeld, 0);
  EXPECT_EQ(world_.score, 0);
  EXPECT_EQ(world_.speed, kFastSpeed);
  EXPECT_EQ(world_.facing, 5);
  EXPECT_EQ(world_.crashActive, 1);
  EXPECT_EQ(world_.crashDivider, 1);
  EXPECT_EQ(world_.crashFrame, 4);
  EXPECT_EQ(world_.spawnStep, 0);
  EXPECT_EQ(world_.rockCount, 1);
  ExpectSoundList(world_);
  // The new rock takes the speed the reset kept, where a world created at the default speed gets
  // kSlowSpeed.
  EXPECT_EQ(world_.rocks->dx, kFastSpeed);
}

TEST_F(PlayedWorld, ACopyOwnsItsListAndPlaysOnAlone) {
  const GameWorld copy = world_;
  ExpectSoundList(copy);
  const auto copied = ListRocks(copy);
  const auto original = ListRocks(world_);
  ASSERT_EQ(copied.size(), original.size());
  for (std::size_t i = 0; i < copied.size(); ++i) {
    // Different nodes with equal values: a copy that shared nodes would lose its rocks when the
    // original is reset below.
    EXPECT_NE(copied[i], original[i]);
    EXPECT_EQ(copied[i]->x, original[i]->x);
    EXPECT_EQ(copied[i]->age, original[i]->age);
  }
  EXPECT_EQ(copy.random.state, world_.random.state);

  // Changing the original leaves the copy as it was.
  ResetWorld(world_);
  EXPECT_EQ(ListRocks(copy).size(), 3u);
  EXPECT_EQ(copy.rocks->x, 10);
  EXPECT_EQ(copy.score, 900);
}

TEST_F(PlayedWorld, TwoCopiesOfAWorldPlayTheSameGame) {
  GameWorld a = world_;
  GameWorld b;
  // `a` goes through the copy constructor and `b` through copy assignment, so both ways of copying
  // are compared.
  b = world_;
  RecordingOutlet outletA;
  RecordingOutlet outletB;
  for (int tick = 0; tick < 300; ++tick) {
    GameTick(a, outletA);
    GameTick(b, outletB);
  }
  EXPECT_EQ(outletA.log, outletB.log);
  EXPECT_EQ(testing::RockPositions(a), testing::RockPositions(b));
  ExpectSoundList(a);
  ExpectSoundList(b);
}

TEST_F(PlayedWorld, AssigningAWorldToItselfKeepsItsList) {
  GameWorld& same = world_;
  // An assignment that freed its own nodes before reading the source would lose the list here,
  // since both are the same.
  world_ = same;
  ExpectSoundList(world_);
  EXPECT_EQ(ListRocks(world_).size(), 3u);
}

}  // namespace
}  // namespace dravik
