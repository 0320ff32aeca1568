// DrawFrame with the game's own pictures, for one rock and for a full field of 101, and one
// frame of the explosion (160 x 160 doubled onto the playfield). Each is also reported as a
// multiple of the fastest hot copy of the back buffer timed in the same run (x_copy).
// Goals: DrawFrame x_copy <= 3 with 101 rocks for the game's window, which shows the back
// buffer itself (a window that takes a copy adds one full-field copy), one explosion frame
// x_copy <= 2.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "bench/baseline/back_buffer_copy.h"
#include "game/world.h"
#include "platform/headless/quiet_ports.h"
#include "ports/resource_port.h"
#include "render/crash_animation.h"
#include "render/frame.h"
#include "render/sprite_set.h"
#include "tools/art/pictures.h"

namespace dravik {
namespace {

class MemoryPictures : public ResourcePort {
 public:
  MemoryPictures() {
    for (art::Picture& picture : art::MakeAllPictures()) {
      pictures_[picture.name] = std::move(picture.bitmap);
    }
  }
  std::optional<Bitmap> LoadBitmap(std::string_view name) override {
    const auto found = pictures_.find(std::string(name));
    if (found == pictures_.end()) {
      return std::nullopt;
    }
    return found->second;
  }

 private:
  std::map<std::string, Bitmap> pictures_;
};

// A canvas that shows the finished back buffer itself, as the game's window does, or else
// takes a copy into its device context.
class ShowingCanvas : public QuietCanvas {
 public:
  bool ShowPicture(const Bitmap& picture) override {
    if (!showsPictures) {
      return false;
    }
    shown = &picture;
    return true;
  }
  bool showsPictures = true;
  const Bitmap* shown = nullptr;
};

// The game's sprite set on a canvas of its own, as the window has it.
struct Scene {
  MemoryPictures pictures;
  ShowingCanvas canvas;
  QuietWindow window;
  SpriteSet set;
  bool made = CreateSpriteSet(set, 0, canvas, pictures, window);
};

// Times `draw` once per iteration, beside one copy of the back buffer.
template <typename Draw>
void TimeAgainstCopy(benchmark::State& state, Draw draw) {
  const double copy = bench::HotCopySeconds();
  bench::Ratio ratio;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    draw();
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - begin).count();
    state.SetIterationTime(seconds);
    ratio.Add(seconds, 1);
  }
  state.counters["copy_us"] = copy * 1e6;
  state.counters["x_copy"] = ratio.Value(copy);
}

void BM_DrawFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.made) {
    state.SkipWithError("the sprite set could not be made");
    return;
  }
  GameWorld world;
  std::vector<tagRock> rocks(static_cast<std::size_t>(state.range(0)));
  for (std::size_t i = 0; i < rocks.size(); ++i) {
    // Spread over the field, some at the clipped edges.
    rocks[i].x = static_cast<std::int32_t>((i * 37) % 289);
    rocks[i].y = static_cast<std::int32_t>((i * 71) % 289);
    rocks[i].nextRock = i + 1 < rocks.size() ? &rocks[i + 1] : nullptr;
  }
  world.rocks = &rocks[0];
  world.ship = {150, 150, 0, 0, 0, 0};
  world.trail[kLargeSweeperEntry] = {130, 150};
  world.trail[kSmallSweeperEntry] = {110, 150};
  // The second argument: 1 draws for a window that shows the back buffer itself (the game's
  // own), 0 for one that takes a copy into its device context.
  scene.canvas.showsPictures = state.range(1) == 1;
  TimeAgainstCopy(state, [&] {
    world.facing = (world.facing + 1) % 8;
    DrawFrame(scene.set, world, scene.canvas);
    benchmark::DoNotOptimize(scene.canvas.shown);
    benchmark::DoNotOptimize(scene.canvas.window.pixels.data());
  });
  state.SetLabel(std::to_string(state.range(0)) + (state.range(0) == 1 ? " rock" : " rocks") +
                 (scene.canvas.showsPictures ? ", shown as it is" : ", copied to the window"));
}

BENCHMARK(BM_DrawFrame)
    ->ArgsProduct({{1, kMaxRocks}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A frame of the explosion that goes to the window, every second tick of a running one.
void BM_ExplosionFrame(benchmark::State& state) {
  Scene scene;
  if (!scene.made) {
    state.SkipWithError("the sprite set could not be made");
    return;
  }
  GameWorld world;
  TimeAgainstCopy(state, [&] {
    // Frames 0 to 6 only: the eighth would end the explosion.
    world.crashActive = 1;
    world.crashDivider = 1;
    world.crashFrame = (world.crashFrame + 1) % 7;
    StepCrashAnimation(world, scene.set, scene.canvas, scene.window);
    benchmark::DoNotOptimize(scene.canvas.window.pixels.data());
  });
}

BENCHMARK(BM_ExplosionFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dravik

BENCHMARK_MAIN();
