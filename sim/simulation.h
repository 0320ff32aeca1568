#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/headless/headless_platform.h"
#include "platform/headless/null_canvas.h"
#include "replay/recording.h"
#include "shell/app.h"
#include "sim/cue_tap.h"
#include "sim/script.h"

namespace dravik {

// The whole program on the headless platform, driven through its real handlers: made with
// an empty settings store but Sound on (the cues go to a tap that notes them for the trace)
// and Music off, every question answered Yes, every dialog closed with OK at once. A command
// whose menu item is grayed does nothing, as in the menu. It draws on a canvas without
// pixels: the rules run in full, the frames cost nothing.
class Simulation {
 public:
  Simulation();
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // False when the window could not be made (the headless platform always can).
  bool started() const { return started_; }
  // Carries out one command; each tick hands its trace line to traceLine.
  void Run(const SimCommand& command, const std::function<void(std::string)>& traceLine);

  // Watches a recording as the window does, tracing each recorded tick; what it comes to.
  struct ReplayOutcome {
    std::int32_t score = 0;
    bool crashed = false;
    std::uint32_t ticksPlayed = 0;
  };
  ReplayOutcome Replay(const Recording& recording,
                       const std::function<void(std::string)>& traceLine);

  std::int64_t ticks() const { return ticks_; }
  const App& app() const { return app_; }
  const HeadlessWindow& window() const { return platform_.window; }

 private:
  void Command(int commandId);
  void Tick(const std::function<void(std::string)>& traceLine);

  HeadlessPlatform platform_;
  CueTap speaker_{platform_.audio};
  NullCanvas canvas_;
  App app_;
  std::int64_t ticks_ = 0;
  bool started_ = false;
};

}  // namespace dravik
