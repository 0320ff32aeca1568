// Recording a tick never allocates, not even in a game longer than the room taken at New:
// growing happens between ticks, in KeepRoomAhead.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "replay/recorder.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace dravik {
namespace {

TEST(RecorderAllocation, NoTickAllocatesInAGameOfTwoHours) {
  GameRecorder recorder;
  BeginRecording(recorder, GameWorld{}, 0);
  long inTicks = 0;
  for (std::uint32_t i = 0; i < 2 * kReservedTicks; ++i) {
    const long before = allocations.load();
    RecordTick(recorder, static_cast<std::uint8_t>(i % 16));
    inTicks += allocations.load() - before;
    KeepRoomAhead(recorder);
  }
  EXPECT_EQ(inTicks, 0);
  EXPECT_EQ(recorder.recording.tickCount, 2 * kReservedTicks);
}

TEST(RecorderAllocation, TheNextGameReusesTheRoom) {
  GameRecorder recorder;
  BeginRecording(recorder, GameWorld{}, 0);
  FinishRecording(recorder, GameEnd::Stop, 0);
  const long before = allocations.load();
  BeginRecording(recorder, GameWorld{}, 0);
  EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
}  // namespace dravik
