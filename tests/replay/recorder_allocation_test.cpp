// Recording a tick never allocates, not even in a game longer than the room taken at New:
// growing happens between ticks, in KeepRoomAhead.

#include <gtest/gtest.h>

#include "replay/recorder.h"
#include "tests/allocation_count.h"

namespace dravik {
namespace {

using test::AllocationCount;

TEST(RecorderAllocation, NoTickAllocatesInAGameOfTwoHours) {
  GameRecorder recorder;
  BeginRecording(recorder, GameWorld{}, 0);
  long inTicks = 0;
  for (std::uint32_t i = 0; i < 2 * kReservedTicks; ++i) {
    const long before = AllocationCount();
    RecordTick(recorder, static_cast<std::uint8_t>(i % 16));
    inTicks += AllocationCount() - before;
    KeepRoomAhead(recorder);
  }
  EXPECT_EQ(inTicks, 0);
  EXPECT_EQ(recorder.recording.tickCount, 2 * kReservedTicks);
}

TEST(RecorderAllocation, TheNextGameReusesTheRoom) {
  GameRecorder recorder;
  BeginRecording(recorder, GameWorld{}, 0);
  FinishRecording(recorder, GameEnd::Stop, 0);
  const long before = AllocationCount();
  BeginRecording(recorder, GameWorld{}, 0);
  EXPECT_EQ(AllocationCount() - before, 0);
}

}  // namespace
}  // namespace dravik
