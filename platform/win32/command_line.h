#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    "\n" DRAVIK_REPORT_FAULTS;

inline constexpr std::string_view kVersionText =
    "dravik " DRAVIK_VERSION "\n" DRAVIK_COPYRIGHT_AND_LICENCE;

// What the command line asks for. No arguments at all is a plain start.
struct CommandLine {
  enum class Action { Play, Help, Version, Usage };
  Action action = Action::Play;
  std::optional<std::filesystem::path> replayFile;
  std::optional<std::string> language;  // as the catalogues name it ("pt_BR"), or "C"
  std::string problem;                  // for Usage: what was not understood
};

// The arguments after the program's name, as Windows hands them over (UTF-16), read in the
// GNU way as the Linux program reads its own: options in any order, --name=VALUE or
// --name VALUE, a single dash before a long name as well, "--" to end them; no operands.
CommandLine ReadCommandLine(const std::vector<std::wstring>& arguments);
// This process's arguments.
std::vector<std::wstring> ProgramArguments();

// What is told: an answer to --help or --version, or a problem with the command line.
enum class Telling { Answer, Problem };

// Tells the answer to --help or --version, or a usage problem, where the program's output (or,
// for a problem, its errors) was sent: a file, a pipe; else to the console it was started from
// (cmd, PowerShell); else into a box. Gives `status`, or 1 when the output was sent somewhere
// that could not take it (a full disk), which standard error then names.
int Tell(std::string_view text, Telling telling, int status);

}  // namespace dravik
