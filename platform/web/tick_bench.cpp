#include "platform/web/tick_bench.h"

#include <algorithm>
#include <vector>

#include "game/world.h"
#include "platform/web/page.h"
#include "shell/main_window.h"

namespace dravik {
namespace {

double Percentile(std::vector<double> samples, double fraction) {
  std::sort(samples.begin(), samples.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
  return samples[index];
}

void KeepPlaying(GameWorld& world) {
  if (world.state != PlayState::Playing) {
    world.crashActive = 0;
    ResetWorld(world);
    world.state = PlayState::Playing;
  }
}

}  // namespace

void RunTickBench(App& app, int ticks) {
  app.ports.window.StopTimer();
  app.world.state = PlayState::Stopped;
  std::vector<double> samples;
  samples.reserve(static_cast<std::size_t>(ticks));
  for (int i = 0; i < ticks; ++i) {
    KeepPlaying(app.world);
    const double start = page::Now();
    HandleTimer(app);
    samples.push_back((page::Now() - start) * 1000.0);
  }
  double total = 0;
  for (const double sample : samples) {
    total += sample;
  }
  page::BenchResult(Percentile(samples, 0.5), total / static_cast<double>(samples.size()));
}

}  // namespace dravik
