/*
 * Judges from the arguments and environment alone whether a window could open, and turns a fatal
 * Qt message into one error line and an exit. ReadDisplayEnvironment gathers the settings and
 * FindDisplayProblem weighs them without contacting a display; PlatformStartGuard covers failures
 * that show only while Qt starts. The replaced message handler sits in one file-wide pointer, so
 * two guards must not be alive at once.
 */
#include "platform/qt/display_check.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace dravik {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// "xcb;offscreen" or "wayland:option" → the bare plugin names, in order.
std::vector<std::string> PlatformNames(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    const auto end = list.find(';');
    std::string_view entry = list.substr(0, end);
    entry = entry.substr(0, entry.find(':'));
    if (!entry.empty()) {
      names.emplace_back(entry);
    }
    list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
  }
  return names;
}

bool NeedsX11(std::string_view name) {
  return name == "xcb";
}
bool NeedsWayland(std::string_view name) {
  return name.starts_with("wayland");
}

QtMessageHandler previousHandler = nullptr;

void ExitOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    ReportDisplayProblem(message.toStdString());
    // Ends the process before Qt's own abort can follow the fatal message; _Exit runs no
    // destructors or atexit handlers.
    std::_Exit(1);
  }
  if (previousHandler) {
    previousHandler(type, context, message);
  }
}

}  // namespace

DisplayEnvironment ReadDisplayEnvironment(int argc, char** argv) {
  DisplayEnvironment environment{Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"),
                                 Variable("WAYLAND_DISPLAY")};
  // Stops one short of the end, so a trailing -platform without a value is ignored. The last one
  // given wins, over QT_QPA_PLATFORM too.
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "-platform" || argument == "--platform") {
      environment.platform = argv[i + 1];
    }
  }
  return environment;
}

std::optional<std::string> FindDisplayProblem(const DisplayEnvironment& environment) {
  std::vector<std::string> names = PlatformNames(environment.platform);
  if (names.empty()) {
    // Qt's own choice on a Linux desktop: Wayland where a compositor runs, else X11.
    names = {"xcb"};
    if (!environment.waylandDisplay.empty()) {
      names.insert(names.begin(), "wayland");
    }
  }
  for (const std::string& name : names) {
    // A name that is neither X11 nor Wayland needs no variable and counts as reachable:
    // "xcb;offscreen" passes with DISPLAY unset, while "xcb" alone does not.
    if (NeedsX11(name) ? !environment.display.empty()
                       : !NeedsWayland(name) || !environment.waylandDisplay.empty()) {
      return std::nullopt;
    }
  }
  if (names.size() == 1 && NeedsX11(names.front())) {
    return "DISPLAY is not set (no X11 display to show the window on)";
  }
  if (names.size() == 1 && NeedsWayland(names.front())) {
    return "WAYLAND_DISPLAY is not set (no Wayland compositor to show the window on)";
  }
  return "neither DISPLAY nor WAYLAND_DISPLAY is set (no display to show the window on)";
}

PlatformStartGuard::PlatformStartGuard() {
  previousHandler = qInstallMessageHandler(ExitOnFatal);
}

PlatformStartGuard::~PlatformStartGuard() {
  qInstallMessageHandler(previousHandler);
  previousHandler = nullptr;
}

void ReportDisplayProblem(const std::string& problem) {
  std::fprintf(stderr, "dravik: cannot open a display: %s\n", problem.c_str());
}

}  // namespace dravik
