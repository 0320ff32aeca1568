#include "platform/qt/command_line.h"

#include <algorithm>
#include <array>

namespace dravik {

namespace {

// Options QApplication takes for itself; they go on to it untouched, with their values.
constexpr std::array<std::string_view, 11> kQtOptionsWithValue{
    "platform",   "platformpluginpath", "platformtheme", "plugin",      "display", "style",
    "stylesheet", "qwindowgeometry",    "qwindowtitle",  "qwindowicon", "session"};
constexpr std::array<std::string_view, 5> kQtFlags{"reverse", "widgetcount", "nograb", "dograb",
                                                   "sync"};

// "-platform" and "--platform" are the same option to Qt.
std::string_view OptionName(std::string_view argument) {
  argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
  return argument;
}

bool IsIn(auto& names, std::string_view name) {
  return std::ranges::find(names, name) != names.end();
}

CommandLine Usage(std::string problem) {
  return {CommandLine::Action::Usage, std::nullopt, std::move(problem)};
}

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--help" || argument == "-h") {
      return {CommandLine::Action::Help, std::nullopt, {}};
    }
    if (argument == "--version") {
      return {CommandLine::Action::Version, std::nullopt, {}};
    }
    if (argument == "--replay" || argument.starts_with("--replay=")) {
      if (line.replayFile) {
        return Usage("--replay given twice");
      }
      if (argument != "--replay") {
        line.replayFile = std::string(argument.substr(argument.find('=') + 1));
      } else if (hasValue) {
        line.replayFile = std::string(argv[++i]);
      } else {
        return Usage("--replay needs a FILE");
      }
      if (line.replayFile->empty()) {
        return Usage("--replay needs a FILE");
      }
    } else if (argument.starts_with("-") && IsIn(kQtOptionsWithValue, OptionName(argument))) {
      if (!hasValue) {
        return Usage(std::string(argument) + " needs a value");
      }
      ++i;
    } else if (argument.starts_with("-") && IsIn(kQtFlags, OptionName(argument))) {
      continue;
    } else {
      return Usage("unknown argument " + std::string(argument));
    }
  }
  return line;
}

}  // namespace dravik
