#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/collisions.h"
#include "game/rocks.h"
#include "game/ship.h"
#include "game/world.h"
#include "recording_outlet.h"
#include "rock_list.h"

namespace dravik {
namespace {

using testing::BuildRocks;
using testing::ExpectSoundList;
using testing::ListRocks;
using testing::RecordingOutlet;

constexpr POINT kLargeSweeper{100, 100};
constexpr POINT kSmallSweeper{200, 200};
constexpr POINT kAway{0, 280};  // out of both sweepers' reach

// A field where each rock either touches a sweeper or lies out of reach. Rock i has age
// 10 * i + 3, so ages tell the rocks apart after the sweep.
class Sweep : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.trail.fill(POINT{288, 0});
    world_.trail[kLargeSweeperEntry] = kLargeSweeper;
    world_.trail[kSmallSweeperEntry] = kSmallSweeper;
    world_.spawnStep = 40;
  }

  // touching[i] says whether rock i touches a sweeper; they alternate between the two.
  void Field(const std::vector<bool>& touching) {
    std::vector<testing::RockPlacement> placements;
    for (std::size_t i = 0; i < touching.size(); ++i) {
      const POINT at = !touching[i] ? kAway : (i % 2 == 0 ? kLargeSweeper : kSmallSweeper);
      placements.push_back({at.x, at.y, 3, 3, static_cast<std::int32_t>(10 * i + 3)});
    }
    BuildRocks(world_, placements);
  }

  std::vector<std::int32_t> Ages() const {
    std::vector<std::int32_t> ages;
    for (const tagRock* rock : ListRocks(world_)) {
      ages.push_back(rock->age);
    }
    return ages;
  }

  GameWorld world_;
  RecordingOutlet outlet_;
};

struct SweepCase {
  std::string name;
  std::vector<bool> touching;
  std::vector<std::int32_t> agesAfter;  // by the ages of the rocks that remain
  int swept;
};

class SweepCases : public Sweep, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SweepCases, RemovesTheTouchedRocksAndKeepsTheBooks) {
  Field(GetParam().touching);
  SweepRocks(world_, outlet_);
  ExpectSoundList(world_);
  EXPECT_EQ(Ages(), GetParam().agesAfter);
  EXPECT_EQ(outlet_.Count("swish"), GetParam().swept);
  EXPECT_EQ(outlet_.log.size(), static_cast<std::size_t>(GetParam().swept));
  EXPECT_EQ(world_.spawnStep, 40);
}

// An age of 1 marks a rock that became the last rock by the sweep.
INSTANTIATE_TEST_SUITE_P(
    ListCases, SweepCases,
    ::testing::Values(SweepCase{"Nothing", {false, false, false}, {3, 13, 23}, 0},
                      SweepCase{"First", {true, false, false}, {13, 23}, 1},
                      // The second becomes the first and waits for the next tick.
                      SweepCase{"FirstAndSecond", {true, true, false}, {13, 23}, 1},
                      SweepCase{"FirstOfTwoBothTouching", {true, true}, {13}, 1},
                      SweepCase{"Middle", {false, true, false}, {3, 23}, 1},
                      SweepCase{"NeighbouringMiddles", {false, true, true, false}, {3, 33}, 2},
                      SweepCase{"Last", {false, false, true}, {3, 1}, 1},
                      SweepCase{"MiddleThenLast", {false, true, true}, {1}, 2},
                      SweepCase{"FirstAndLast", {true, false, true}, {1}, 2},
                      SweepCase{"AllButTheNewFirst", {true, true, true, true}, {1}, 3}),
    [](const ::testing::TestParamInfo<SweepCase>& param) { return param.param.name; });

TEST_F(Sweep, TheSecondRockMadeFirstIsSweptOnTheNextTick) {
  Field({true, true, false});
  SweepRocks(world_, outlet_);
  SweepRocks(world_, outlet_);
  EXPECT_EQ(Ages(), (std::vector<std::int32_t>{23}));
  EXPECT_EQ(outlet_.Count("swish"), 2);
  ExpectSoundList(world_);
}

TEST_F(Sweep, TheOnlyRockIsReplacedAtOnceWithoutThePullBack) {
  Field({true});
  world_.spawnStep = 199;
  world_.random.state = 1;  // the fresh rock comes at x 5540 % 288 = 68
  // Put the small sweeper where the fresh rock appears: it is not swept in this tick.
  world_.trail[kSmallSweeperEntry] = POINT{68, 288};

  SweepRocks(world_, outlet_);

  ExpectSoundList(world_);
  EXPECT_EQ(world_.rockCount, 1);
  EXPECT_EQ(world_.spawnStep, 200);
  EXPECT_EQ(outlet_.Count("swish"), 1);
  const tagRock& fresh = *world_.rocks;
  EXPECT_EQ(fresh.x, 68);
  EXPECT_EQ(fresh.y, 288);
  EXPECT_EQ(fresh.dx, world_.speed);
  EXPECT_EQ(fresh.dy, world_.speed);
  EXPECT_EQ(fresh.age, 0);

  SweepRocks(world_, outlet_);
  EXPECT_EQ(outlet_.Count("swish"), 2) << "swept on the next tick";
}

TEST_F(Sweep, ChangesNeitherTheScoreNorTheShip) {
  world_.score = 55;
  world_.ship = tagShip{100, 100, 40, 0, 3, 3};
  Field({true, false, true, true, false});
  SweepRocks(world_, outlet_);
  EXPECT_EQ(world_.score, 55);
  EXPECT_EQ(world_.ship.x, 100);
  EXPECT_EQ(world_.ship.y, 100);
}

// The ship circles without ever being tested against the rocks, so the field fills up,
// stays full for long stretches and is swept from every position in the list.
TEST(SweptField, StaysSoundWhileFillingAndSweepingForAges) {
  GameWorld world;
  world.speed = kFastSpeed;
  CreateWorld(world);
  ResetWorld(world);
  RecordingOutlet outlet;
  int fullTicks = 0;
  for (int tick = 0; tick < 50000; ++tick) {
    const int phase = (tick / 61) % 8;
    world.rightHeld = phase == 0 || phase == 1 || phase == 7 ? 1 : 0;
    world.leftHeld = phase >= 3 && phase <= 5 ? 1 : 0;
    world.downHeld = phase >= 1 && phase <= 3 ? 1 : 0;
    world.upHeld = phase >= 5 ? 1 : 0;
    const std::int32_t countBefore = world.rockCount;
    const bool onlyRockBefore = countBefore == 1;
    MoveShip(world);
    MoveRocks(world, outlet);
    SweepRocks(world, outlet);

    // Every new rock adds one and every swept rock takes one, but for a replaced only rock.
    const int pops = outlet.Count("pop");
    const int swishes = outlet.Count("swish");
    outlet.Clear();
    const int replaced = world.rockCount == 1 && onlyRockBefore && swishes > pops ? 1 : 0;
    ASSERT_EQ(world.rockCount, countBefore + pops - swishes + replaced) << tick;
    ASSERT_LE(world.spawnStep, 200);
    ExpectSoundList(world);
    if (::testing::Test::HasFatalFailure()) {
      return;
    }
    fullTicks += world.rockCount == kMaxRocks ? 1 : 0;
  }
  EXPECT_GT(fullTicks, 0) << "the walk should have filled the field";
}

}  // namespace
}  // namespace dravik
