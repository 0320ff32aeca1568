// The recorder: what it takes from the world at New, how it packs the ticks, and how a game
// longer than its first room is still recorded whole.

#include "replay/recorder.h"

#include <gtest/gtest.h>

#include "replay/held_arrows.h"

namespace dravik {
namespace {

TEST(Recorder, TakesTheStartFromTheWorldAndTheArrowsOfEveryTick) {
  GameWorld world;
  world.random.state = 987654321;
  world.speed = kFastSpeed;
  world.facing = 5;
  GameRecorder recorder;
  // The world must be filled in before this call, because the start values are taken here.
  BeginRecording(recorder, world, 42);
  const std::uint8_t arrows[] = {0, kRightBit, kUpBit | kLeftBit, kDownBit};
  for (const std::uint8_t a : arrows) {
    RecordTick(recorder, a);
  }
  FinishRecording(recorder, GameEnd::Crash, 4);
  const Recording& recording = recorder.recording;
  EXPECT_EQ(recording.randomState, 987654321u);
  EXPECT_EQ(recording.speed, kFastSpeed);
  EXPECT_EQ(recording.facing, 5);
  EXPECT_EQ(recording.playedAt, 42);
  EXPECT_EQ(recording.end, GameEnd::Crash);
  EXPECT_EQ(recording.score, 4);
  // Stops the test if ticks were lost, so the loop does not ask for ticks that were never
  // recorded.
  ASSERT_EQ(recording.tickCount, 4u);
  for (std::uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ArrowsOfTick(recording, i), arrows[i]) << i;
  }
  EXPECT_TRUE(HasFinishedRecording(recorder));
}

TEST(Recorder, HeldFlagsAndNibblesConvertBothWays) {
  GameWorld world;
  // Four flags give 16 combinations, and each must survive the round trip.
  for (std::uint8_t arrows = 0; arrows < 16; ++arrows) {
    SetHeldArrows(world, arrows);
    EXPECT_EQ(HeldArrows(world), arrows);
  }
  // Set by hand, because a round trip alone would not notice two directions swapped in both
  // conversions.
  world.upHeld = 1;
  world.rightHeld = 1;
  world.leftHeld = 0;
  world.downHeld = 0;
  EXPECT_EQ(HeldArrows(world), kUpBit | kRightBit);
}

TEST(Recorder, ANewGameStartsAfreshAndAnEndedGameIsNotEndedTwice) {
  GameRecorder recorder;
  BeginRecording(recorder, GameWorld{}, 0);
  RecordTick(recorder, kLeftBit);
  FinishRecording(recorder, GameEnd::Stop, 1);
  // The second ending is ignored: Stop and score 1 stay, not Crash and 50.
  FinishRecording(recorder, GameEnd::Crash, 50);
  EXPECT_EQ(recorder.recording.end, GameEnd::Stop);
  EXPECT_EQ(recorder.recording.score, 1);
  BeginRecording(recorder, GameWorld{}, 0);
  EXPECT_FALSE(HasFinishedRecording(recorder));
  EXPECT_EQ(recorder.recording.tickCount, 0u);
  EXPECT_TRUE(recorder.recording.ticks.empty());
}

TEST(Recorder, AGameLongerThanTheFirstRoomIsKeptWhole) {
  GameRecorder recorder;
  BeginRecording(recorder, GameWorld{}, 0);
  // Outgrows the first room more than once and ends a few ticks into a new stretch.
  constexpr std::uint32_t kTicks = 3 * kReservedTicks + 7;
  for (std::uint32_t i = 0; i < kTicks; ++i) {
    // Since 7 and 16 share no factor, the pattern 0, 7, 14, 5, 12 and so on visits all 16 arrow
    // values before it repeats.
    RecordTick(recorder, static_cast<std::uint8_t>(i * 7 % 16));
    KeepRoomAhead(recorder);
  }
  FinishRecording(recorder, GameEnd::Stop, static_cast<std::int32_t>(kTicks));
  ASSERT_EQ(recorder.recording.tickCount, kTicks);
  // The step is odd, so the sample alternates between even and odd ticks and reads both halves of
  // the packed bytes.
  for (std::uint32_t i = 0; i < kTicks; i += 997) {
    ASSERT_EQ(ArrowsOfTick(recorder.recording, i), i * 7 % 16) << i;
  }
  EXPECT_TRUE(HasFinishedRecording(recorder));
}

TEST(Recorder, AGameBeyondADayIsNotKept) {
  GameRecorder recorder;
  BeginRecording(recorder, GameWorld{}, 0);
  // The <= records one tick more than the limit. That tick is dropped, the count stays at the
  // limit, and the game does not count as finished even after FinishRecording.
  for (std::uint32_t i = 0; i <= kMaxRecordedTicks; ++i) {
    RecordTick(recorder, 0);
    KeepRoomAhead(recorder);
  }
  FinishRecording(recorder, GameEnd::Stop, 1);
  EXPECT_EQ(recorder.recording.tickCount, kMaxRecordedTicks);
  EXPECT_FALSE(HasFinishedRecording(recorder));
}

}  // namespace
}  // namespace dravik
