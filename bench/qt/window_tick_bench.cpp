// The timer handler of a game in play, in the program's own window, at zooms 1 to 4: the game
// tick, the score text, composing the frame, enlarging it and putting it on screen. Beside it
// the floor of that work at the same zoom: composing the same frames and enlarging them by the
// whole factor into an image of the zoomed size, the least any window could do before its
// one put image (a request to the X server, whose copy is the server's work). Each is
// reported as a multiple of the fastest hot copy of the back buffer timed in the same run
// (x_copy), and the handler as a multiple of the floor (x_floor).
// Goals: the handler's median x_floor <= 1.5 at zooms 2, 3 and 4.
// On an X server the ticks are 50 ms apart in play, and the server has long read the last
// frame when the next one is drawn; so between two timed ticks the bench waits, untimed,
// until the server has handled everything sent to it, and so it does between two frames of
// the floor.

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QTemporaryFile>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "bench/baseline/back_buffer_copy.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_registry.h"
#include "platform/headless/quiet_ports.h"
#include "platform/qt/bitmap_image.h"
#include "platform/qt/block_enlargement.h"
#include "platform/qt/program.h"
#include "platform/qt/x11_shared_image.h"
#include "render/frame.h"

namespace dravik {
namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> samples, double fraction) {
  std::sort(samples.begin(), samples.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
  return samples[index];
}

// Waits until the X server, if there is one, has handled every request sent to it.
void LetTheServerCatchUp() {
  if (xcb_connection_t* connection = QtX11Connection(); connection != nullptr) {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
  }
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

// The floor's canvas: the finished frame enlarged into an image of the zoomed size.
class EnlargingCanvas : public QuietCanvas {
 public:
  explicit EnlargingCanvas(int factor)
      : factor_(factor), shown_(320 * factor, 320 * factor, QImage::Format_RGB32) {}
  bool ShowPicture(const Bitmap& picture) override {
    EnlargeInto(shown_, QPoint(0, 0), ImageView(picture), factor_, shown_.rect());
    benchmark::DoNotOptimize(shown_.constBits());
    return true;
  }

 private:
  int factor_;
  QImage shown_;
};

// The program, started and stopped, its game playing at `zoom`.
struct PlayingProgram {
  explicit PlayingProgram(int zoom) {
    calls.recording = false;
    window.SetQuitHandler([] {});
    started = program.Start();
    window.StopTimer();
    window.SetZoom(zoom);
    QCoreApplication::processEvents();
    world.state = PlayState::Stopped;
    KeepPlaying(world);
  }
  ~PlayingProgram() { window.DestroyMainWindow(); }

  CallLog calls;
  HeadlessAudio audio{calls};
  HeadlessRegistry registry{calls};
  Program program{audio, registry};
  QtMainWindow& window = program.window();
  GameWorld& world = program.app().world;
  bool started = false;
};

void ReportAgainstCopy(benchmark::State& state, double p50Seconds, double copySeconds) {
  state.counters["p50_us"] = p50Seconds * 1e6;
  state.counters["copy_us"] = copySeconds * 1e6;
  state.counters["x_copy"] = p50Seconds / copySeconds;
}

// The median floor at `zoom`, in seconds: the program's own frames, composed and enlarged.
double FloorSeconds(PlayingProgram& playing, int zoom, int frames) {
  EnlargingCanvas canvas(zoom);
  GameWorld world = playing.world;
  std::vector<double> samples;
  for (int i = 0; i < frames; ++i) {
    KeepPlaying(world);
    world.score += 1;
    const auto start = Clock::now();
    DrawFrame(playing.program.app().sprites, world, canvas);
    samples.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    LetTheServerCatchUp();  // as between the handler's ticks, so that both start alike
  }
  return Percentile(samples, 0.5);
}

void BM_WindowTick(benchmark::State& state) {
  const int zoom = static_cast<int>(state.range(0));
  const double copy = bench::HotCopySeconds();
  PlayingProgram playing(zoom);
  if (!playing.started || playing.window.zoom() != zoom) {
    state.SkipWithError("the window could not be made at this zoom");
    return;
  }
  std::vector<double> samples;
  for (auto _ : state) {
    KeepPlaying(playing.world);
    const auto start = Clock::now();
    playing.window.Tick();
    // What the event loop does right after the handler: deferred repaints.
    QCoreApplication::sendPostedEvents();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    samples.push_back(seconds);
    LetTheServerCatchUp();
  }
  const double p50 = Percentile(samples, 0.5);
  ReportAgainstCopy(state, p50, copy);
  state.counters["p99_us"] = Percentile(samples, 0.99) * 1e6;
  const double floor = FloorSeconds(playing, zoom, 1000);
  state.counters["floor_us"] = floor * 1e6;
  state.counters["x_floor"] = p50 / floor;
}
BENCHMARK(BM_WindowTick)
    ->ArgName("zoom")
    ->DenseRange(1, 4)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

}  // namespace
}  // namespace dravik

int main(int argc, char** argv) {
  // Offscreen by default, on a screen that has room for zoom 4.
  QTemporaryFile screen;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && screen.open()) {
    screen.write(R"({"screens": [{"name": "Bench", "x": 0, "y": 0, "width": 3840,
                   "height": 2400, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screen.flush();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen.fileName()).toLocal8Bit());
  }
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
