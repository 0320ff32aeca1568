#pragma once

#include <optional>
#include <string>

namespace dravik {

// What decides whether Qt can open a window: the platform asked for (the -platform argument,
// else QT_QPA_PLATFORM; a list separated by ';' is tried in order) and the display variables.
struct DisplayEnvironment {
  std::string platform;
  std::string display;         // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY
};

DisplayEnvironment ReadDisplayEnvironment(int argc, char** argv);
// Why no platform can be reached; none when one of them might be.
std::optional<std::string> FindDisplayProblem(const DisplayEnvironment& environment);
// Qt ends the process with an abort when its platform cannot start; while the application is
// being made, that becomes "dravik: cannot open a display: ..." on standard error and exit
// status 1. The guard is lifted when the returned object goes.
class PlatformStartGuard {
 public:
  PlatformStartGuard();
  ~PlatformStartGuard();
  PlatformStartGuard(const PlatformStartGuard&) = delete;
  PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

void ReportDisplayProblem(const std::string& problem);

}  // namespace dravik
