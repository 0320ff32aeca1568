#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dravik {

inline constexpr std::string_view kUsage =
    "usage: dravik [--replay FILE]\n"
    "       dravik --help | --version\n"
    "Starts the game in its window; with --replay FILE it first plays back that recording.\n"
    "Qt's own options (-platform NAME, -style NAME, ...) are passed on to Qt.\n";

// What the command line asks for. No arguments at all is a plain start.
struct CommandLine {
  enum class Action { Play, Help, Version, Usage };
  Action action = Action::Play;
  std::optional<std::string> replayFile;
  std::string problem;  // for Usage: which argument was not understood
};

CommandLine ReadCommandLine(int argc, const char* const* argv);

}  // namespace dravik
