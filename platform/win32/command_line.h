#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {

inline constexpr std::string_view kUsage =
    "usage: dravik [--replay FILE]\n"
    "       dravik --help | --version\n"
    "Starts the game in its window; with --replay FILE it first plays back that recording.\n";

// What the command line asks for. No arguments at all is a plain start.
struct CommandLine {
  enum class Action { Play, Help, Version, Usage };
  Action action = Action::Play;
  std::optional<std::filesystem::path> replayFile;
  std::string problem;  // for Usage: which argument was not understood
};

// The arguments after the program's name, as Windows hands them over (UTF-16).
CommandLine ReadCommandLine(const std::vector<std::wstring>& arguments);
// This process's arguments.
std::vector<std::wstring> ProgramArguments();

}  // namespace dravik
