// Time of one playing tick, with a single rock and with a full field of 101 rocks, also as a
// multiple of one copy of the back buffer timed in the same run (x_copy); and what recording
// a tick costs beside it, as a ratio measured in the same run.
//   bench_game_tick [--benchmark_filter=...]
// Goal: with 101 rocks at most 300 ns where such a copy takes 12.1 us, so x_copy <= 0.025.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "bench/baseline/back_buffer_copy.h"
#include "bench/game/full_field.h"
#include "game/tick.h"
#include "replay/held_arrows.h"
#include "replay/recorder.h"

namespace dravik {
namespace {

// One iteration is a batch of ticks from the start field; the world goes back to it before
// every batch, outside the timed span, so what is timed stays a tick of a (nearly) full
// field; that also brings the world back into the cache after the copy. A crash is waved off
// so that every tick plays.
constexpr int kTicksPerBatch = 50;

void BM_GameTick(benchmark::State& state) {
  const GameWorld start = bench::MakeFullField(static_cast<std::int32_t>(state.range(0)));
  GameWorld world = start;
  bench::NullOutlet outlet;
  const double copy = bench::HotCopySeconds();
  bench::Ratio ratio;
  std::int64_t rocksTicked = 0;
  for (auto _ : state) {
    world = start;
    const auto begin = std::chrono::steady_clock::now();
    for (int tick = 0; tick < kTicksPerBatch; ++tick) {
      world.state = PlayState::Playing;
      GameTick(world, outlet);
      rocksTicked += world.rockCount;
    }
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - begin).count();
    state.SetIterationTime(seconds);
    ratio.Add(seconds, kTicksPerBatch);
  }
  const auto ticks = static_cast<double>(state.iterations()) * kTicksPerBatch;
  state.SetItemsProcessed(static_cast<std::int64_t>(ticks));
  // Seconds per tick, and the rocks a tick moved on average.
  state.counters["tick"] = benchmark::Counter(
      kTicksPerBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["rocks"] = benchmark::Counter(static_cast<double>(rocksTicked) / ticks);
  state.counters["copy_us"] = copy * 1e6;
  state.counters["x_copy"] = ratio.Value(copy);
}
BENCHMARK(BM_GameTick)->Arg(1)->Arg(kMaxRocks)->UseManualTime();

// The recorder's share of a playing tick: each batch times the ticks and, apart, what the
// window adds to each of them for the recording (the held arrows taken and packed, and the
// room kept ahead). The iteration time is the recording's; "ofTick" is its cost as a
// fraction of the tick's, both measured on the same machine in the same run. Goal: a few
// nanoseconds, so below half of the lightest tick (one rock).
void BM_RecordingCost(benchmark::State& state) {
  const GameWorld start = bench::MakeFullField(static_cast<std::int32_t>(state.range(0)));
  GameWorld world = start;
  bench::NullOutlet outlet;
  GameRecorder recorder;
  BeginRecording(recorder, world, 0);
  double tickSeconds = 0;
  double recordSeconds = 0;
  for (auto _ : state) {
    world = start;
    if (recorder.recording.tickCount > kReservedTicks - kTicksPerBatch) {
      BeginRecording(recorder, world, 0);  // keeps the room; outside the timed spans
    }
    const auto begin = std::chrono::steady_clock::now();
    for (int tick = 0; tick < kTicksPerBatch; ++tick) {
      world.state = PlayState::Playing;
      GameTick(world, outlet);
    }
    const auto ticked = std::chrono::steady_clock::now();
    for (int tick = 0; tick < kTicksPerBatch; ++tick) {
      RecordTick(recorder, HeldArrows(world));
      KeepRoomAhead(recorder);
      world.rightHeld ^= 1;  // arrows that change, so nothing is folded away
    }
    const auto recorded = std::chrono::steady_clock::now();
    tickSeconds += std::chrono::duration<double>(ticked - begin).count();
    recordSeconds += std::chrono::duration<double>(recorded - ticked).count();
    state.SetIterationTime(std::chrono::duration<double>(recorded - ticked).count());
    benchmark::DoNotOptimize(recorder.recording.ticks.data());
  }
  state.counters["record"] = benchmark::Counter(
      kTicksPerBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["ofTick"] = benchmark::Counter(recordSeconds / tickSeconds);
}
BENCHMARK(BM_RecordingCost)->Arg(1)->Arg(kMaxRocks)->UseManualTime();

}  // namespace
}  // namespace dravik

BENCHMARK_MAIN();
