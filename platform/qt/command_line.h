#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dravik {

inline constexpr std::string_view kUsage =
    "Usage: dravik [OPTION]...\n"
    "Starts the game in its window.\n"
    "\n"
    "      --replay=FILE  first play back the recording in FILE (or --replay FILE)\n"
    "  -h, --help         print this help and end\n"
    "      --version      print the version and end\n"
    "      --             end the options\n"
    "\n"
    "Qt's own options (-platform NAME, -style NAME, ...) are passed on to Qt.\n";

// What the command line asks for. No arguments at all is a plain start.
struct CommandLine {
  enum class Action { Play, Help, Version, Usage };
  Action action = Action::Play;
  std::optional<std::string> replayFile;  // the bytes given, whatever their encoding
  std::string problem;                    // for Usage: what was not understood
};

// Reads the arguments in the GNU way (options in any order, --name=VALUE or --name VALUE,
// "--" ends them); no operands are taken. Needs no QCoreApplication.
CommandLine ReadCommandLine(int argc, const char* const* argv);

}  // namespace dravik
