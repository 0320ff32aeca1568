// How long the settings file takes to load as it grows. Loading must stay linear in the
// number of keys: the goal is that the keys read per second at 40,000 keys stay above half
// of those at 5,000 keys in the same run (a reader with a search per key falls far below;
// one measured 0.64 s at 5,000 keys and 32.6 s at 40,000). "BigO" in the output should say
// N, not N^2.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/file_registry.h"
#include "platform/files/regedit_format.h"
#include "platform/posix/posix_file_system.h"

namespace dravik {
namespace {

// A file of many keys, each with one value, the way a hand-grown export might look.
std::string FileOfKeys(std::int64_t count) {
  std::string text = "REGEDIT4\n";
  for (std::int64_t i = 0; i < count; ++i) {
    text += "\n[HKEY_CURRENT_USER\\Software\\Grown\\Key" + std::to_string(i) + "]\n";
    text += "\"Value\"=hex:01,02,03,04\n";
  }
  return text;
}

void BM_ReadRegedit(benchmark::State& state) {
  const std::string text = FileOfKeys(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReadRegedit(text));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadRegedit)
    ->Arg(5'000)
    ->Arg(10'000)
    ->Arg(20'000)
    ->Arg(40'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The whole start of the game's settings: the file read from disk, parsed and the settings
// key opened.
void BM_LoadSettingsFile(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "dravik-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path file = std::filesystem::path(folder) / "registry.reg";
  std::ofstream(file, std::ios::binary) << FileOfKeys(state.range(0));
  PosixFileSystem files;
  for (auto _ : state) {
    FileRegistry registry(files, file);
    benchmark::DoNotOptimize(registry.OpenKey(kLocalMachine, "Software\\Tamberlyn\\DRAVIK2"));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadSettingsFile)->Arg(5'000)->Arg(40'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dravik

BENCHMARK_MAIN();
