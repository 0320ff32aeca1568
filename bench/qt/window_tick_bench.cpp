// The timer handler of a game in play, in the program's own window: the game tick, the score
// text, composing the frame and putting it on screen. Machines differ and are shared, so
// besides the times it reports their ratio to one copy of the 320 x 320 back buffer, measured
// in the same run.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/baseline/back_buffer_copy.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_registry.h"
#include "platform/qt/program.h"

namespace dravik {
namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> samples, double fraction) {
  std::sort(samples.begin(), samples.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
  return samples[index];
}

// The median time of one copy of the back buffer, in microseconds.
double BackBufferCopyMicroseconds() {
  bench::BackBufferCopy copy;
  std::vector<double> samples;
  for (int i = 0; i < 2000; ++i) {
    samples.push_back(copy.Time() * 1e6);
  }
  return Percentile(samples, 0.5);
}

// A game that never ends: a crash starts the next game at once, before the explosion could
// open the name entry.
void KeepPlaying(GameWorld& world) {
  if (world.state != PlayState::Playing) {
    world.crashActive = 0;
    ResetWorld(world);
    world.state = PlayState::Playing;
  }
}

void BM_WindowTick(benchmark::State& state) {
  const double copy = BackBufferCopyMicroseconds();
  CallLog calls;
  calls.recording = false;
  HeadlessAudio audio(calls);
  HeadlessRegistry registry(calls);
  Program program(audio, registry);
  QtMainWindow& window = program.window();
  window.SetQuitHandler([] {});
  if (!program.Start()) {
    state.SkipWithError("the window could not be made");
    return;
  }
  window.StopTimer();
  QCoreApplication::processEvents();
  GameWorld& world = program.app().world;
  world.state = PlayState::Stopped;
  KeepPlaying(world);

  std::vector<double> samples;
  for (auto _ : state) {
    KeepPlaying(world);
    const auto start = Clock::now();
    window.Tick();
    // What the event loop does right after the handler: deferred repaints.
    QCoreApplication::sendPostedEvents();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds * 1e6);
  }
  const double p50 = Percentile(samples, 0.5);
  state.counters["p50_us"] = p50;
  state.counters["p99_us"] = Percentile(samples, 0.99);
  state.counters["copy_us"] = copy;
  state.counters["p50_in_copies"] = p50 / copy;
  window.DestroyMainWindow();
}
BENCHMARK(BM_WindowTick)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(4000);

}  // namespace
}  // namespace dravik

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
