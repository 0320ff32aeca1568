// The share of one core that the whole program spends while the music plays, on SDL's disk
// driver, which takes the sound at the pace of a real device. Each iteration is one second
// of the piece, from its start (a new game rewinds it). The same second with the mixer open
// and nothing playing is the baseline: music_core is what the music adds to it. What the
// music costs once, when it is opened, is load_cpu_s: the CPU seconds of the first seconds
// after the open, beyond the baseline (the synthesiser renders the piece then).
// Goal: music_core <= 0.01 (1 % of a core).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/sdl/sdl_audio.h"

namespace dravik {
namespace {

using namespace std::chrono_literals;

double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr auto kLoadTime = 5s;

// CPU seconds of the process over `time` of wall time, per second.
double CoreShareOver(std::chrono::seconds time) {
  const double cpuBefore = ProcessSeconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(time);
  const double cpu = ProcessSeconds() - cpuBefore;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  return cpu / wall;
}

void BM_MusicCpu(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "disk", 0);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
  SdlAudio audio(SdlAudioOptions{{DRAVIK_SOUND_SOURCE_DIR}});
  if (!audio.IsAudible()) {
    state.SkipWithError("no audio device");
    return;
  }
  audio.SendMusicCommand("open dravik2.mid alias music");
  const double loading = CoreShareOver(kLoadTime);
  double silent = 0;
  double playing = 0;
  for (auto _ : state) {
    silent += CoreShareOver(1s);
    audio.SendMusicCommand("seek music to start");
    audio.SendMusicCommand("play music notify");
    audio.QueryMusicState();
    playing += CoreShareOver(1s);
    audio.SendMusicCommand("stop music");
    audio.QueryMusicState();
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["silent_core"] = silent / n;
  state.counters["playing_core"] = playing / n;
  state.counters["music_core"] = (playing - silent) / n;
  state.counters["load_cpu_s"] = (loading - silent / n) * static_cast<double>(kLoadTime.count());
}

BENCHMARK(BM_MusicCpu)->Iterations(5)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace dravik

BENCHMARK_MAIN();
