#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "resources/program_version.h"

namespace dravik {

inline constexpr std::string_view kUsage =
    "Usage: dravik [OPTION]...\n"
    "Starts the game in its window.\n"
    "\n"
    "      --replay=FILE  first play back the recording in FILE (or --replay FILE)\n"
    "      --language=LANG  show the game in LANG (de, pt_BR, ...) for this run\n"
    "  -h, --help         print this help and end\n"
    "      --version      print the version and end\n"
    "      --             end the options\n"
    "\n"
    "Qt's own options (-platform NAME, -style NAME, ...) are passed on to Qt.\n"
    "\n" DRAVIK_REPORT_FAULTS;

inline constexpr std::string_view kVersionText =
    "dravik " DRAVIK_VERSION "\n" DRAVIK_COPYRIGHT_AND_LICENCE;

// What the command line asks for. No arguments at all is a plain start.
struct CommandLine {
  enum class Action { Play, Help, Version, Usage };
  Action action = Action::Play;
  std::optional<std::string> replayFile;  // the bytes given, whatever their encoding
  std::string problem;                    // for Usage: what was not understood
  std::optional<std::string> language;    // as the catalogues name it ("pt_BR"), or "C"
};

// Reads the arguments in the GNU way (options in any order, --name=VALUE or --name VALUE,
// "--" ends them); no operands are taken. Needs no QCoreApplication.
CommandLine ReadCommandLine(int argc, const char* const* argv);

// Prints the answer to --help or --version on standard output and gives the exit status: 0,
// or 1 once standard error has said why the answer could not be written (a full disk, a
// closed pipe), so that a script sees the failure.
int PrintAnswer(std::string_view text);

}  // namespace dravik
