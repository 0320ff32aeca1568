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

// The page's clock is coarse (a tenth of a millisecond in most browsers, with jitter added),
// longer than one handler takes: so the handlers are timed in batches, and the median is that
// of the batches' means per handler; the mean is the whole run's.
void RunTickBench(App& app, int ticks) {
  constexpr int kBatch = 25;
  app.ports.window.StopTimer();
  app.world.state = PlayState::Stopped;
  std::vector<double> batches;
  batches.reserve(static_cast<std::size_t>(ticks / kBatch + 1));
  const double runStart = page::Now();
  for (int done = 0; done < ticks;) {
    const int count = std::min(kBatch, ticks - done);
    const double start = page::Now();
    for (int i = 0; i < count; ++i) {
      KeepPlaying(app.world);
      HandleTimer(app);
    }
    batches.push_back((page::Now() - start) * 1000.0 / count);
    done += count;
  }
  const double mean = (page::Now() - runStart) * 1000.0 / ticks;
  page::BenchResult(Percentile(batches, 0.5), mean);
}

}  // namespace dravik
