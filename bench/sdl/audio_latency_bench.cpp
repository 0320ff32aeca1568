// From a PlayWave request to the first sample of the cue in the output handed to the device.
// Runs on SDL's disk driver unless SDL_AUDIODRIVER names another; on a real device its own
// buffering (typically one more buffer) comes on top.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sdl/output_probe.h"
#include "platform/sdl/sdl_audio.h"

namespace dravik {
namespace {

void BM_CueLatency(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "disk", 0);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
  SdlAudio audio(
      SdlAudioOptions{{DRAVIK_SOUND_SOURCE_DIR}, 44100, static_cast<int>(state.range(0))});
  if (!audio.IsAudible()) {
    state.SkipWithError("no audio device");
    return;
  }
  OutputProbe probe;
  double worst = 0.0;
  for (auto _ : state) {
    probe.Arm(0.01);  // -40 dBFS: the first sample one could hear
    const auto asked = OutputProbe::Clock::now();
    audio.PlayWave("Pop.wav");
    while (!probe.HasHeard()) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const double seconds = std::chrono::duration<double>(probe.HeardAt() - asked).count();
    state.SetIterationTime(seconds);
    worst = std::max(worst, seconds);
    // Let the next request fall at another point of the device's cycle.
    std::this_thread::sleep_for(std::chrono::microseconds(3100));
  }
  state.counters["worst_ms"] = worst * 1000.0;
}

BENCHMARK(BM_CueLatency)
    ->ArgName("buffer_frames")
    ->Arg(512)
    ->Arg(1024)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(100);

}  // namespace
}  // namespace dravik

BENCHMARK_MAIN();
