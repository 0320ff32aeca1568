// dravik-sim's speed on playing ticks: the first game of a launch, left alone at Slow, plays
// 241 ticks before the rock that hits it on tick 242. Timed with the trace lines gathered as
// dravik-sim prints them (json) and with only the last one kept, as --final does (final).
// Beside it a batch of GameTick on a full field of 101 rocks is timed in the same run, and
// the simulator's tick is reported as a multiple of it (x_game_tick), and of the fastest hot
// copy of the back buffer, the yardstick of every benchmark here (x_copy).
// Goals: at least 1,000,000 ticks/s with the trace and 2,000,000 with --final, where GameTick
// takes its goal of 300 ns: x_game_tick <= 3.3 (json) and <= 1.7 (final).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "bench/baseline/back_buffer_copy.h"
#include "bench/game/full_field.h"
#include "game/tick.h"
#include "sim/simulation.h"

namespace dravik {
namespace {

constexpr int kPlayingTicks = 241;

double TimeGameTicks(const GameWorld& start) {
  GameWorld world = start;
  bench::NullOutlet outlet;
  const auto begin = std::chrono::steady_clock::now();
  for (int tick = 0; tick < kPlayingTicks; ++tick) {
    world.state = PlayState::Playing;
    GameTick(world, outlet);
  }
  const auto end = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(world.score);
  return std::chrono::duration<double>(end - begin).count();
}

void BM_SimTicks(benchmark::State& state) {
  const bool finalOnly = state.range(0) != 0;
  const GameWorld field = bench::MakeFullField(kMaxRocks);
  std::string printed;
  std::optional<std::string> last;
  const auto traceLine = [&](std::string line) {
    if (finalOnly) {
      last = std::move(line);
    } else {
      printed += line;
      printed += '\n';
    }
  };
  const double copy = bench::HotCopySeconds();
  double simSeconds = 0;
  double gameTickSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto simulation = std::make_unique<Simulation>();
    simulation->Run({SimCommand::Kind::New, 0}, traceLine);
    printed.clear();
    state.ResumeTiming();
    const auto begin = std::chrono::steady_clock::now();
    simulation->Run({SimCommand::Kind::Tick, kPlayingTicks}, traceLine);
    const auto end = std::chrono::steady_clock::now();
    simSeconds += std::chrono::duration<double>(end - begin).count();
    state.PauseTiming();
    benchmark::DoNotOptimize(printed.data());
    simulation.reset();
    gameTickSeconds += TimeGameTicks(field);
    state.ResumeTiming();
  }
  const double ticks = static_cast<double>(state.iterations()) * kPlayingTicks;
  state.counters["ticks_per_s"] = ticks / simSeconds;
  state.counters["x_game_tick"] = simSeconds / gameTickSeconds;
  state.counters["x_copy"] = simSeconds / ticks / copy;
  state.SetLabel(finalOnly ? "final" : "json");
}

BENCHMARK(BM_SimTicks)->ArgName("final")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dravik

BENCHMARK_MAIN();
