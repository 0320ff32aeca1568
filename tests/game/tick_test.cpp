#include "game/tick.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/world.h"
#include "recording_outlet.h"
#include "rock_list.h"

namespace dravik {
namespace {

using testing::BuildRocks;
using testing::ExpectSoundList;
using testing::ListRocks;
using testing::RecordingOutlet;
using testing::RockPositions;
using Log = std::vector<std::string>;

// A game in progress with the ship standing still at (100, 100). Rocks built here have no
// velocity unless a test gives them one, so they stay where they are put.
class Tick : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateWorld(world_);
    ResetWorld(world_);
    world_.state = PlayState::Playing;
    world_.ship.x = 100;
    world_.ship.y = 100;
    world_.trail.fill(POINT{100, 100});
    PlaceSweepers(POINT{288, 0}, POINT{0, 0});
  }

  // The trail shifts before the sweep, so the sweepers of the next tick are entries 4 and 8.
  void PlaceSweepers(POINT large, POINT small) {
    world_.trail[kLargeSweeperEntry - 1] = large;
    world_.trail[kSmallSweeperEntry - 1] = small;
  }

  GameWorld world_;
  RecordingOutlet outlet_;
};

TEST_F(Tick, TheFirstTickOfAGameShowsScoreOneThenTheFrame) {
  GameWorld world;
  CreateWorld(world);
  ResetWorld(world);
  world.state = PlayState::Playing;
  GameTick(world, outlet_);
  EXPECT_EQ(outlet_.log, (Log{"score:Score: 1", "frame"}));
  EXPECT_EQ(world.score, 1);
  EXPECT_EQ(world.state, PlayState::Playing);
  // The fourth and fifth draws of the process turn the rock back off both edges.
  ASSERT_EQ(ListRocks(world).size(), 1u);
  const tagRock& rock = *world.rocks;
  EXPECT_EQ((std::vector<std::int32_t>{rock.x, rock.y, rock.dx, rock.dy, rock.age}),
            (std::vector<std::int32_t>{288, 288, -1, -3, 1}));
}

TEST_F(Tick, HandsOverInTheOrderOfItsSteps) {
  world_.score = 36;
  BuildRocks(world_, {{250, 250, 0, 0, 0},      // out of reach
                      {200, 20, 0, 0, 0},       // under the large sweeper
                      {139, 110, -3, 0, 0},     // moves within the ship's reach
                      {250, 150, 0, 0, 199}});  // brings a new rock this tick
  PlaceSweepers(POINT{200, 20}, POINT{20, 200});

  GameTick(world_, outlet_);

  EXPECT_EQ(outlet_.log, (Log{"score:Score: 37", "pop", "swish", "frame", "menus", "boom"}));
  EXPECT_EQ(world_.score, 37) << "the crash tick counts";
  EXPECT_EQ(world_.state, PlayState::Stopped);
  EXPECT_EQ(world_.crashActive, 1);
  // The frame of the crash tick shows the positions at which the hit was found.
  ASSERT_EQ(outlet_.frames.size(), 1u);
  const testing::FrameShot& shot = outlet_.frames[0];
  EXPECT_EQ(shot.score, 37);
  EXPECT_EQ(shot.ship, (POINT{100, 100}));
  EXPECT_EQ(shot.rocks, RockPositions(world_));
  EXPECT_EQ(shot.rocks.size(), 4u);
  EXPECT_EQ(shot.rocks[1], (POINT{136, 110}));
}

TEST_F(Tick, ScoreTextCarriesTheNewScore) {
  BuildRocks(world_, {{250, 250, 0, 0, 0}});
  for (const auto& [before, text] :
       {std::pair{0, "Score: 1"}, std::pair{99999, "Score: 100000"},
        std::pair{std::numeric_limits<std::int32_t>::max() - 1, "Score: 2147483647"}}) {
    world_.score = before;
    outlet_.Clear();
    GameTick(world_, outlet_);
    ASSERT_FALSE(outlet_.log.empty());
    EXPECT_EQ(outlet_.log[0], std::string("score:") + text);
  }
}

class IdleTick : public Tick, public ::testing::WithParamInterface<PlayState> {};

TEST_P(IdleTick, LeavesTheWorldAloneAndHandsOutNothing) {
  world_.rightHeld = 1;
  world_.downHeld = 1;
  BuildRocks(world_, {{10, 10, 5, 4, 150}, {288, 0, 3, -3, 199}});
  for (int i = 0; i < 3; ++i) {
    GameTick(world_, outlet_);
  }
  world_.state = GetParam();
  const GameWorld before = world_;
  outlet_.Clear();

  for (int i = 0; i < 500; ++i) {
    GameTick(world_, outlet_);
  }

  EXPECT_TRUE(outlet_.log.empty());
  EXPECT_EQ(world_.score, before.score);
  EXPECT_EQ(world_.ship.x, before.ship.x);
  EXPECT_EQ(world_.ship.y, before.ship.y);
  EXPECT_EQ(world_.trail, before.trail);
  EXPECT_EQ(world_.facing, before.facing);
  EXPECT_EQ(RockPositions(world_), RockPositions(before));
  EXPECT_EQ(world_.rockCount, before.rockCount);
  EXPECT_EQ(testing::LastRock(world_).age, testing::LastRock(before).age);
  EXPECT_EQ(world_.random.state, before.random.state);
}

INSTANTIATE_TEST_SUITE_P(NotPlaying, IdleTick,
                         ::testing::Values(PlayState::Stopped, PlayState::Paused));

TEST_F(Tick, StartCrashStopsTheGameAndLeavesEverythingElseAsItWas) {
  world_.leftHeld = 1;
  world_.upHeld = 1;
  world_.score = 412;
  world_.crashDivider = 1;
  world_.crashFrame = 3;
  BuildRocks(world_, {{10, 10, 5, 4, 150}});
  const GameWorld before = world_;

  StartCrash(world_, outlet_);

  EXPECT_EQ(outlet_.log, (Log{"menus", "boom"}));
  EXPECT_EQ(world_.state, PlayState::Stopped);
  EXPECT_EQ(world_.crashActive, 1);
  EXPECT_EQ(world_.crashDivider, 1);
  EXPECT_EQ(world_.crashFrame, 3);
  EXPECT_EQ(world_.leftHeld, 1);
  EXPECT_EQ(world_.upHeld, 1);
  EXPECT_EQ(world_.score, 412);
  EXPECT_EQ(world_.trail, before.trail);
  EXPECT_EQ(RockPositions(world_), RockPositions(before));
}

// The ship at (100, 100) and the large sweeper at (110, 100): a rock at (120, 100) is within
// reach of both.
struct SweepThenHitCase {
  std::string name;
  std::vector<testing::RockPlacement> rocks;
  bool crash;
  int swept;
};

class SweepBeforeHit : public Tick, public ::testing::WithParamInterface<SweepThenHitCase> {};

TEST_P(SweepBeforeHit, ARockSweptInTheTickCannotEndTheGame) {
  BuildRocks(world_, GetParam().rocks);
  PlaceSweepers(POINT{110, 100}, POINT{0, 0});
  GameTick(world_, outlet_);
  EXPECT_EQ(world_.state == PlayState::Stopped, GetParam().crash);
  EXPECT_EQ(outlet_.Count("swish"), GetParam().swept);
  ExpectSoundList(world_);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SweepBeforeHit,
    ::testing::Values(
        SweepThenHitCase{"FollowingRock", {{250, 250, 0, 0, 0}, {120, 100, 0, 0, 0}}, false, 1},
        SweepThenHitCase{"FirstRock", {{120, 100, 0, 0, 0}, {250, 250, 0, 0, 0}}, false, 1},
        // The second rock becomes the first and is left for the next tick.
        SweepThenHitCase{"RockMadeFirst", {{110, 100, 0, 0, 0}, {120, 100, 0, 0, 0}}, true, 1},
        SweepThenHitCase{"OnlyRock", {{120, 100, 0, 0, 0}}, false, 1}),
    [](const ::testing::TestParamInfo<SweepThenHitCase>& param) { return param.param.name; });

TEST_F(Tick, TheRockThatReplacesTheOnlyRockCanEndTheGameAtOnce) {
  world_.ship.x = 68;
  world_.ship.y = 260;
  world_.trail.fill(POINT{68, 260});
  PlaceSweepers(POINT{200, 100}, POINT{0, 0});
  BuildRocks(world_, {{200, 100, 0, 0, 0}});
  world_.random.state = 1;  // the replacement comes at x 68 on the bottom edge

  GameTick(world_, outlet_);

  EXPECT_EQ(outlet_.log, (Log{"score:Score: 1", "swish", "frame", "menus", "boom"}));
  EXPECT_EQ((POINT{world_.rocks->x, world_.rocks->y}), (POINT{68, 288}));
}

TEST_F(Tick, ARockAppendedInTheTickIsSweptInTheSameTick) {
  BuildRocks(world_, {{250, 20, 0, 0, 0}, {250, 200, 0, 0, 199}});
  PlaceSweepers(POINT{68, 288}, POINT{0, 0});
  world_.random.state = 1;  // the new rock comes at x 68

  GameTick(world_, outlet_);

  EXPECT_EQ(outlet_.log, (Log{"score:Score: 1", "pop", "swish", "frame"}));
  EXPECT_EQ(world_.rockCount, 2);
  EXPECT_EQ(world_.spawnStep, 1);
  EXPECT_EQ(testing::LastRock(world_).age, 1) << "the old last rock paces again";
  ExpectSoundList(world_);
}

TEST_F(Tick, ARockAppendedBehindAnOnlyRockThatIsSweptWaitsForTheNextTick) {
  BuildRocks(world_, {{60, 280, 0, 0, 199}});
  PlaceSweepers(POINT{68, 288}, POINT{68, 288});
  world_.random.state = 1;  // the new rock comes at x 68

  GameTick(world_, outlet_);
  EXPECT_EQ(outlet_.log, (Log{"score:Score: 1", "pop", "swish", "frame"}));
  ASSERT_EQ(ListRocks(world_).size(), 1u);
  EXPECT_EQ((POINT{world_.rocks->x, world_.rocks->y}), (POINT{68, 288}));

  // Next tick it has moved to (71, 291) -> (71, 288) with a rebound; still in reach.
  outlet_.Clear();
  world_.trail[kLargeSweeperEntry - 1] = POINT{68, 288};
  GameTick(world_, outlet_);
  EXPECT_EQ(outlet_.Count("swish"), 1);
  ExpectSoundList(world_);
}

// Plays game after game with shifting keys; the list stays sound and within its bounds on
// every tick, whatever mix of spawning, sweeping and crashing the games bring.
TEST(LongPlay, TheRockListStaysSoundThroughManyGames) {
  GameWorld world;
  world.speed = kMediumSpeed;
  CreateWorld(world);
  RecordingOutlet outlet;
  int games = 0;
  std::int32_t mostRocks = 0;
  for (int tick = 0; tick < 60000; ++tick) {
    if (world.state != PlayState::Playing) {
      ++games;
      ResetWorld(world);
      world.state = PlayState::Playing;
    }
    const int phase = (tick / 23) % 8;
    world.rightHeld = phase == 0 || phase == 1 || phase == 7 ? 1 : 0;
    world.leftHeld = phase >= 3 && phase <= 5 ? 1 : 0;
    world.downHeld = phase >= 1 && phase <= 3 ? 1 : 0;
    world.upHeld = phase >= 5 ? 1 : 0;
    const std::int32_t scoreBefore = world.score;
    GameTick(world, outlet);
    outlet.Clear();

    ASSERT_EQ(world.score, scoreBefore + 1);
    ASSERT_LE(world.rockCount, kMaxRocks);
    ASSERT_GE(world.spawnStep, 0);
    ASSERT_LE(world.spawnStep, 200);
    for (const tagRock* rock : ListRocks(world)) {
      ASSERT_GE(rock->x, 0);
      ASSERT_LE(rock->x, 288);
      ASSERT_GE(rock->y, 0);
      ASSERT_LE(rock->y, 288);
    }
    ExpectSoundList(world);
    if (::testing::Test::HasFatalFailure()) {
      return;
    }
    mostRocks = std::max(mostRocks, world.rockCount);
  }
  EXPECT_GT(games, 1);
  EXPECT_GT(mostRocks, 1);
}

}  // namespace
}  // namespace dravik
