// dravik-sim: the game without a window. Reads a script of commands (from SCRIPT, or from
// standard input) and prints the world after every tick as one JSON object per line; or
// checks and traces game recordings.

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ports/host_system.h"
#include "sim/script.h"
#include "sim/simulation.h"
#include "sim/verify.h"

namespace {

constexpr const char* kUsage =
    "usage: dravik-sim [--final] [SCRIPT]\n"
    "       dravik-sim --verify FILE...\n"
    "       dravik-sim --trace FILE\n"
    "Runs the game headless on the commands of SCRIPT (or standard input), one per line:\n"
    "  new | stop | pause | speed 3|7|12 | press DIR | release DIR | tick [N]\n"
    "DIR is left, right, up or down; blank lines and lines starting with # are skipped.\n"
    "Prints one JSON line per tick; with --final only the last one.\n"
    "--verify replays each recording and prints one JSON line per file with its verdict\n"
    "(exit 0 all match, 1 one does not, 2 one cannot be read); --trace prints the trace\n"
    "of a recording as a script of the same game would.\n";

constexpr int kInputError = 1;
constexpr int kUsageError = 2;

struct Options {
  bool finalOnly = false;
  std::optional<std::string> scriptPath;
};

std::optional<Options> ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--final") {
      options.finalOnly = true;
    } else if (argument.starts_with("-") && argument != "-") {
      return std::nullopt;
    } else if (!options.scriptPath) {
      options.scriptPath = std::string(argument);
    } else {
      return std::nullopt;
    }
  }
  return options;
}

int RunScript(std::istream& input, bool finalOnly) {
  auto parsed = dravik::ParseScript(input);
  if (const auto* error = std::get_if<dravik::ScriptError>(&parsed)) {
    std::cerr << "dravik-sim: line " << error->lineNumber << ": cannot read \"" << error->line
              << "\"\n";
    return kUsageError;
  }
  dravik::Simulation simulation;
  if (!simulation.started()) {
    std::cerr << "dravik-sim: the game could not be started\n";
    return kInputError;
  }
  std::optional<std::string> lastLine;
  auto traceLine = [&](std::string line) {
    if (finalOnly) {
      lastLine = std::move(line);
    } else {
      line += '\n';
      std::cout << line;
    }
  };
  for (const dravik::SimCommand& command : std::get<std::vector<dravik::SimCommand>>(parsed)) {
    simulation.Run(command, traceLine);
  }
  if (lastLine) {
    std::cout << *lastLine << '\n';
  }
  std::cout.flush();
  return std::cout ? 0 : kInputError;
}

}  // namespace

int main(int argc, char** argv) {
  dravik::UseBinaryStandardStreams();
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::cout << kUsage;
    return 0;
  }
  const std::string_view first = argc >= 2 ? argv[1] : "";
  const std::unique_ptr<dravik::FileSystemPort> host = dravik::MakeHostFileSystem();
  dravik::FileSystemPort& files = *host;
  if (first == "--verify" && argc >= 3) {
    return dravik::VerifyRecordings(files, {argv + 2, argv + argc}, std::cout, std::cerr);
  }
  if (first == "--trace" && argc == 3) {
    return dravik::TraceRecording(files, argv[2], std::cout, std::cerr);
  }
  const std::optional<Options> options = ReadOptions(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return kUsageError;
  }
  std::ios::sync_with_stdio(false);
  if (!options->scriptPath || *options->scriptPath == "-") {
    return RunScript(std::cin, options->finalOnly);
  }
  // Binary, as standard input is: a script reads the same on every system.
  std::ifstream script(*options->scriptPath, std::ios::binary);
  if (!script) {
    std::cerr << "dravik-sim: cannot open " << *options->scriptPath << "\n";
    return kInputError;
  }
  return RunScript(script, options->finalOnly);
}
