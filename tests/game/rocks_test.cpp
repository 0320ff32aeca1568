/*
 * Drives the rocks of a GameWorld through creation, reset, movement, rebound and spawning, and
 * checks positions, velocities, list order and random draws. Rebound velocities are predicted from
 * a copy of the world's random source or from its known first draws. Both axes and all rocks share
 * that source, so a copy must be made before MoveRocks runs and drawn from in the same order: x
 * before y, first rock before second. The spawning tests count the ticks between new rocks, which
 * depend on the last rock's age and on spawnStep.
 */
#include "game/rocks.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/world.h"
#include "recording_outlet.h"
#include "rock_list.h"

namespace dravik {
namespace {

using testing::BuildRocks;
using testing::ExpectSoundList;
using testing::LastRock;
using testing::ListRocks;
using testing::RecordingOutlet;

TEST(CreateRock, EntersOnTheBottomEdgeHeadingRightAndDown) {
  GameWorld world;
  world.speed = kFastSpeed;
  world.random.state = 0xFFFFFFFFFFFFFFFFull;  // the next draw is 2147478107
  const tagRock* rock = CreateRock(world);
  // 2147478107 % 288 is 59, so the rock enters at (59, 288).
  EXPECT_EQ(rock->x, 2147478107 % 288);
  EXPECT_EQ(rock->startX, rock->x);
  EXPECT_EQ(rock->y, 288);
  EXPECT_EQ(rock->startY, 288);
  EXPECT_EQ(rock->dx, kFastSpeed);
  EXPECT_EQ(rock->dy, kFastSpeed);
  EXPECT_EQ(rock->age, 0);
  EXPECT_EQ(rock->nextRock, nullptr);
}

TEST(ResetRocks, LeavesOneRockInTheCornerAndDrawsNothing) {
  GameWorld world;
  world.speed = kMediumSpeed;
  std::vector<testing::RockPlacement> many;
  for (int i = 0; i < kMaxRocks; ++i) {
    many.push_back({i, 2 * i, -3, 5, i});
  }
  // Fills the field, so the reset has to cut a list of full length down to its head.
  BuildRocks(world, many);
  world.spawnStep = 100;
  tagRock* first = world.rocks;
  const std::uint64_t randomBefore = world.random.state;

  ResetRocks(world);

  ExpectSoundList(world);
  EXPECT_EQ(world.rocks, first) << "the first rock is reused";
  EXPECT_EQ(world.rockCount, 1);
  EXPECT_EQ(world.spawnStep, 0);
  EXPECT_EQ(first->x, 288);
  EXPECT_EQ(first->y, 288);
  EXPECT_EQ(first->startX, 288);
  EXPECT_EQ(first->startY, 288);
  EXPECT_EQ(first->dx, kMediumSpeed);
  EXPECT_EQ(first->dy, kMediumSpeed);
  EXPECT_EQ(first->age, 0);
  // The corner is a fixed place, unlike the random x of CreateRock. A stray draw here would shift
  // every rebound that follows.
  EXPECT_EQ(world.random.state, randomBefore);
}

TEST(ResetRocks, GivesAWorldNotYetCreatedItsOneRock) {
  GameWorld world;
  ResetRocks(world);
  ExpectSoundList(world);
  EXPECT_EQ(world.rocks->x, 288);
  EXPECT_EQ(world.rocks->y, 288);
}

// What the rebound formulas give for the next draws of a copy of the world's source.
std::int32_t FarRebound(RandomSource& source, std::int32_t s) {
  // The remainder is 0, 1 or 2, so the velocity runs from -s to -s + 2: for s = 3 it is -3, -2 or
  // -1. The source is passed by reference, so each call moves the caller's copy on by one draw.
  return DrawRandom(source) % 3 - s;
}
// The remainder is 0 to 4, so the velocity runs from s to s + 4: 3 to 7 for s = 3.
std::int32_t NearRebound(RandomSource& source, std::int32_t s) {
  return DrawRandom(source) % 5 + s;
}

class FirstRockTick : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(FirstRockTick, BouncesOffBothEdgesTakingTheXDrawFirst) {
  const std::int32_t s = GetParam();
  GameWorld world;
  world.speed = s;
  CreateWorld(world);
  ResetRocks(world);
  // Copied after the reset and before the move, where MoveRocks will start drawing. The two
  // rebounds below are separate statements because their order decides which draw goes to which
  // axis.
  RandomSource expected = world.random;
  const std::int32_t dx = FarRebound(expected, s);
  const std::int32_t dy = FarRebound(expected, s);
  RecordingOutlet outlet;

  MoveRocks(world, outlet);

  EXPECT_EQ(world.rocks->x, 288);
  EXPECT_EQ(world.rocks->y, 288);
  EXPECT_EQ(world.rocks->dx, dx);
  EXPECT_EQ(world.rocks->dy, dy);
  EXPECT_GE(dx, -s);
  EXPECT_LE(dx, -s + 2);
  EXPECT_EQ(world.random.state, expected.state) << "two draws, no more";
}

INSTANTIATE_TEST_SUITE_P(EverySpeed, FirstRockTick,
                         ::testing::Values(kSlowSpeed, kMediumSpeed, kFastSpeed));

TEST(ReboundDraws, XAndYTakeDifferentDrawsInThatOrder) {
  GameWorld world;
  BuildRocks(world, {{288, 288, 3, 3, 0}});
  RecordingOutlet outlet;
  MoveRocks(world, outlet);
  EXPECT_EQ(world.rocks->dx, 5540 % 3 - 3);       // -1
  EXPECT_EQ(world.rocks->dy, 221838220 % 3 - 3);  // -2
}

enum class Axis { X, Y };
enum class Rebound { None, Far, Near };

// The speed feeds the rebound formulas, while the velocity is the rock's step in this move. They
// can differ, as in the case with speed 12 and velocity 16.
struct BounceCase {
  Axis axis;
  std::int32_t speed;
  std::int32_t position;
  std::int32_t velocity;
  std::int32_t endPosition;
  Rebound rebound;
};

class RockBounce : public ::testing::TestWithParam<BounceCase> {};

TEST_P(RockBounce, ReboundsOnlyPastTheEdge) {
  const BounceCase& c = GetParam();
  GameWorld world;
  world.speed = c.speed;
  // The other axis moves freely mid-field.
  if (c.axis == Axis::X) {
    BuildRocks(world, {{c.position, 100, c.velocity, 1, 0}});
  } else {
    BuildRocks(world, {{100, c.position, 1, c.velocity, 0}});
  }
  RandomSource expected = world.random;
  std::int32_t endVelocity = c.velocity;
  if (c.rebound == Rebound::Far) {
    endVelocity = FarRebound(expected, c.speed);
  } else if (c.rebound == Rebound::Near) {
    endVelocity = NearRebound(expected, c.speed);
  }
  RecordingOutlet outlet;

  MoveRocks(world, outlet);

  const tagRock& rock = *world.rocks;
  EXPECT_EQ(c.axis == Axis::X ? rock.x : rock.y, c.endPosition);
  EXPECT_EQ(c.axis == Axis::X ? rock.dx : rock.dy, endVelocity);
  EXPECT_EQ(c.axis == Axis::X ? rock.y : rock.x, 101);
  // In the Rebound::None cases nothing was drawn from the copy, so this also shows that landing
  // exactly on an edge costs no draw.
  EXPECT_EQ(world.random.state, expected.state);
}

// The limits themselves belong to the field: 285 + 3 = 288 keeps its velocity, while 288 + 3 = 291
// is set back to 288 and rebounds. At the near edge 3 - 3 = 0 keeps its velocity and 2 - 3 = -1
// rebounds.
INSTANTIATE_TEST_SUITE_P(EdgesOfBothAxes, RockBounce,
                         ::testing::Values(BounceCase{Axis::X, 3, 285, 3, 288, Rebound::None},
                                           BounceCase{Axis::X, 3, 288, 3, 288, Rebound::Far},
                                           BounceCase{Axis::X, 3, 2, -3, 0, Rebound::Near},
                                           BounceCase{Axis::X, 3, 3, -3, 0, Rebound::None},
                                           BounceCase{Axis::X, 12, 280, 16, 288, Rebound::Far},
                                           BounceCase{Axis::X, 12, 11, -12, 0, Rebound::Near},
                                           BounceCase{Axis::Y, 7, 281, 7, 288, Rebound::None},
                                           BounceCase{Axis::Y, 7, 282, 7, 288, Rebound::Far},
                                           BounceCase{Axis::Y, 7, 6, -7, 0, Rebound::Near},
                                           BounceCase{Axis::Y, 7, 7, -7, 0, Rebound::None}));

// Over many rebounds every velocity of the two ranges turns up, and no other.
TEST(ReboundDraws, CoverExactlyTheirRanges) {
  for (const std::int32_t s : {kSlowSpeed, kMediumSpeed, kFastSpeed}) {
    GameWorld world;
    world.speed = s;
    std::set<std::int32_t> offFar;
    std::set<std::int32_t> offNear;
    for (int i = 0; i < 500; ++i) {
      // One move makes one far and one near rebound: x goes to 289 and y to -1. The rock is put
      // back on each pass, while the world's random source runs on and brings new values.
      BuildRocks(world, {{288, 0, 1, -1, 0}});
      RecordingOutlet outlet;
      MoveRocks(world, outlet);
      offFar.insert(world.rocks->dx);
      offNear.insert(world.rocks->dy);
    }
    EXPECT_EQ(offFar, (std::set<std::int32_t>{-s, -s + 1, -s + 2})) << s;
    EXPECT_EQ(offNear, (std::set<std::int32_t>{s, s + 1, s + 2, s + 3, s + 4})) << s;
  }
}

TEST(ReboundDraws, RocksTakeThemInListOrder) {
  GameWorld world;
  BuildRocks(world, {{288, 100, 3, 0, 0}, {0, 100, -3, 0, 0}});
  RecordingOutlet outlet;
  MoveRocks(world, outlet);
  const auto list = ListRocks(world);
  // The first rock takes 5540 and leaves at -1. The second takes 221838220, whose remainder by 5
  // is 0, and leaves at 3.
  EXPECT_EQ(list[0]->dx, 5540 % 3 - 3);
  EXPECT_EQ(list[1]->dx, 221838220 % 5 + 3);
}

// A list changed between two moves (by the sweep, or by hand) is moved in its new order: the
// rebounds take their draws as in a list that was always in that order.
TEST(ReboundDraws, FollowTheListAsItIsNowNotAsItWas) {
  const std::vector<testing::RockPlacement> placed = {
      {280, 10, 3, 0, 0}, {281, 50, 3, 0, 0}, {282, 90, 3, 0, 0}};
  GameWorld relinked;
  BuildRocks(relinked, placed);
  RecordingOutlet outlet;
  MoveRocks(relinked, outlet);  // to 283..285: no rebound yet
  const auto before = ListRocks(relinked);
  // Last rock first, the middle one dropped out of the list.
  relinked.rocks = before[2];
  before[2]->nextRock = before[0];
  // The old first rock becomes the tail. Its link to the middle rock has to be cut, or the list
  // would run into the slot freed next.
  before[0]->nextRock = nullptr;
  FreeRock(relinked.rockPool, before[1]);
  // The count is stored apart from the links, so a change by hand has to correct both.
  relinked.rockCount = 2;

  GameWorld fresh;
  BuildRocks(fresh, {{285, 90, 3, 0, 1}, {283, 10, 3, 0, 0}});  // it was the last rock: age 1
  fresh.random = relinked.random;

  for (int tick = 0; tick < 3; ++tick) {  // the third one bounces both
    MoveRocks(relinked, outlet);
    MoveRocks(fresh, outlet);
  }
  // The rocks are compared by value, because the two worlds hold them at different addresses.
  std::vector<std::vector<std::int32_t>> moved;
  std::vector<std::vector<std::int32_t>> expected;
  for (const tagRock* rock : ListRocks(relinked)) {
    moved.push_back({rock->x, rock->y, rock->dx, rock->dy, rock->age});
  }
  for (const tagRock* rock : ListRocks(fresh)) {
    expected.push_back({rock->x, rock->y, rock->dx, rock->dy, rock->age});
  }
  EXPECT_EQ(moved, expected);
  EXPECT_EQ(relinked.random.state, fresh.random.state);
  ExpectSoundList(relinked);
}

// Runs MoveRocks alone (nothing sweeps) and notes the ticks on which rocks appear.
class SpawnPace : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateWorld(world_);
    ResetWorld(world_);
  }

  // Returns tick numbers counted since SetUp, not since the call, because tick_ carries on from
  // one call to the next. On each tick the growth of rockCount must match the number of pops.
  std::vector<int> RunTicks(int ticks) {
    std::vector<int> spawnTicks;
    for (int i = 0; i < ticks; ++i) {
      ++tick_;
      outlet_.Clear();
      const std::int32_t before = world_.rockCount;
      MoveRocks(world_, outlet_);
      EXPECT_EQ(outlet_.Count("pop"), world_.rockCount - before);
      if (world_.rockCount > before) {
        spawnTicks.push_back(tick_);
        const tagRock& fresh = LastRock(world_);
        EXPECT_EQ(fresh.y, 288) << "a new rock does not move in the tick that makes it";
        EXPECT_EQ(fresh.x, fresh.startX);
        EXPECT_EQ(fresh.age, 0);
      }
    }
    return spawnTicks;
  }

  GameWorld world_;
  RecordingOutlet outlet_;
  int tick_ = 0;
};

// The gap is 200 - spawnStep ticks, and each new rock raises spawnStep by one: 200, then 200 + 199
// = 399, 399 + 198 = 597, 597 + 197 = 794 and 794 + 196 = 990.
TEST_F(SpawnPace, EachNewRockComesOneTickSoonerThanTheOneBefore) {
  const std::vector<int> spawnTicks = RunTicks(990);
  EXPECT_EQ(spawnTicks, (std::vector<int>{200, 399, 597, 794, 990}));
  EXPECT_EQ(world_.spawnStep, 5);
  EXPECT_EQ(world_.rockCount, 6);
  ExpectSoundList(world_);
}

TEST_F(SpawnPace, AFullFieldHoldsAHundredAndOneRocksAndOnlyDelaysTheNext) {
  // 200 + 199 + ... + 101 ticks bring the hundredth new rock.
  const std::vector<int> spawnTicks = RunTicks(15050 + 400);
  ASSERT_EQ(spawnTicks.size(), 100u);
  EXPECT_EQ(spawnTicks.back(), 15050);
  EXPECT_EQ(world_.rockCount, kMaxRocks);
  EXPECT_EQ(world_.spawnStep, 100);
  EXPECT_EQ(LastRock(world_).age, 202 - 100) << "age stops two above the threshold";
  ExpectSoundList(world_);

  // Making room anywhere but at the end lets the next rock in on the very next tick.
  tagRock* second = world_.rocks->nextRock;
  // Unlinked first, since FreeRock clears nextRock and the rest of the list would be lost with it.
  world_.rocks->nextRock = second->nextRock;
  FreeRock(world_.rockPool, second);
  --world_.rockCount;
  const std::vector<int> next = RunTicks(1);
  // The last rock's age of 102 is already past the gap of 100, so only the full field was holding
  // the next rock back.
  EXPECT_EQ(next, (std::vector<int>{tick_}));
  EXPECT_EQ(world_.rockCount, kMaxRocks);
  ExpectSoundList(world_);
}

struct LatePaceCase {
  std::int32_t spawnStep;
  std::vector<int> spawnTicks;
  std::int32_t endStep;
};

class LateSpawnPace : public ::testing::TestWithParam<LatePaceCase> {};

// Late in a game the interval alternates 2 and 1 ticks and never drops below one.
TEST_P(LateSpawnPace, AlternatesTwoAndOneTicks) {
  GameWorld world;
  BuildRocks(world, {{100, 100, 3, 3, 0}});
  world.spawnStep = GetParam().spawnStep;
  RecordingOutlet outlet;
  std::vector<int> spawnTicks;
  for (int tick = 1; tick <= 8; ++tick) {
    const std::int32_t before = world.rockCount;
    MoveRocks(world, outlet);
    if (world.rockCount > before) {
      spawnTicks.push_back(tick);
    }
    ASSERT_LE(world.spawnStep, 200);
  }
  EXPECT_EQ(spawnTicks, GetParam().spawnTicks);
  EXPECT_EQ(world.spawnStep, GetParam().endStep);
}

// From 197 the gaps are 3, 2 and 1, giving ticks 3, 5 and 6. The step would then reach 200 and
// leave a gap of 0, so it goes back to 198; the next rock takes two ticks, arrives on tick 8 and
// leaves the step at 199.
INSTANTIATE_TEST_SUITE_P(FromLateSteps, LateSpawnPace,
                         ::testing::Values(LatePaceCase{197, {3, 5, 6, 8}, 199},
                                           LatePaceCase{198, {2, 3, 5, 6, 8}, 199},
                                           LatePaceCase{199, {1, 3, 4, 6, 7}, 198},
                                           // 200 only follows the replacement of a swept only rock.
                                           LatePaceCase{200, {1, 3, 4, 6, 7}, 198}));

}  // namespace
}  // namespace dravik
