// The memory the music takes at its peak: the piece rendered as the music player renders it
// (both passes, the soundfont loaded for each), with TimGM6mb, the small soundfont the game
// installs, and with FluidR3 (fluid-soundfont-gm, `bash scripts/setup.sh --bench`), Debian's
// large one. Each run is a child process of its own, so that its peak is its own: added_mb is
// its highest resident size (VmHWM) less what it held when it began; x_timgm is that over
// TimGM6mb's in the same run.
// Goal: FluidR3 x_timgm <= 2 (it was 2.8 when the whole soundfont was loaded and the piece
// held whole). The whole program's peak is printed by bench/run_program_cpu.sh (with
// SDL_SOUNDFONTS naming the soundfont): at most 64 MB with FluidR3.
#include <benchmark/benchmark.h>
#include <SDL_mixer.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/piece_rendering.h"

namespace dravik {
namespace {

const char* const kFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                              "/usr/share/sounds/sf2/FluidR3_GM.sf2"};

// A field of /proc/self/status, in kB.
long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) {
      return std::stol(line.substr(std::strlen(field)));
    }
  }
  return -1;
}

// In the child: renders the piece and writes how many kB its peak rose by.
[[noreturn]] void RenderAndReport(const char* font, int answer) {
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);  // as the music player does
  const long before = StatusKilobytes("VmRSS:");
  Mix_SetSoundFonts(font);
  const std::filesystem::path piece = std::filesystem::path(DRAVIK_SOUND_SOURCE_DIR) / "dravik2.mid";
  auto rendering = PieceRendering::Open(piece, 44100, 1024);
  long added = -1;
  if (rendering != nullptr) {
    while (rendering->RenderSome(64)) {
    }
    const CompactPiece kept = rendering->Finish();
    benchmark::DoNotOptimize(kept.frames());
    added = StatusKilobytes("VmHWM:") - before;
  }
  const bool written = ::write(answer, &added, sizeof added) == sizeof added;
  ::_exit(written ? 0 : 1);
}

long AddedKilobytes(const char* font) {
  int pipe[2];
  if (::pipe(pipe) != 0) {
    return -1;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    RenderAndReport(font, pipe[1]);
  }
  ::close(pipe[1]);
  long added = -1;
  if (child < 0 || ::read(pipe[0], &added, sizeof added) != sizeof added) {
    added = -1;
  }
  ::close(pipe[0]);
  if (child > 0) {
    ::waitpid(child, nullptr, 0);
  }
  return added;
}

void BM_MusicPeak(benchmark::State& state) {
  const char* font = kFonts[state.range(0)];
  if (!std::filesystem::exists(font)) {
    state.SkipWithError("soundfont not installed (bash scripts/setup.sh --bench)");
    return;
  }
  double added = 0;
  double baseline = 0;
  for (auto _ : state) {
    added += static_cast<double>(AddedKilobytes(font));
    baseline += static_cast<double>(AddedKilobytes(kFonts[0]));
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["added_mb"] = added / n / 1024;
  state.counters["x_timgm"] = added / baseline;
  state.SetLabel(std::filesystem::path(font).stem().string());
}

BENCHMARK(BM_MusicPeak)->ArgName("font")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace dravik

BENCHMARK_MAIN();
