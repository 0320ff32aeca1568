// dravik-sim: the game without a window. Reads a script of commands (from SCRIPT, or from
// standard input) and prints the world after every tick as one JSON object per line; or
// checks and traces game recordings.

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "ports/host_system.h"
#include "replay/recording.h"
#include "sim/command_line.h"
#include "sim/script.h"
#include "sim/simulation.h"
#include "sim/verify.h"

namespace {

constexpr const char* kUsage =
    "Usage: dravik-sim [--final] [SCRIPT]\n"
    "       dravik-sim --verify FILE...\n"
    "       dravik-sim --trace FILE\n"
    "       dravik-sim --help | --version\n"
    "Runs the game headless on the commands of SCRIPT (or standard input), one per line:\n"
    "  new | stop | pause | speed 3|7|12 | press DIR | release DIR | tick [N]\n"
    "DIR is left, right, up or down; blank lines and lines starting with # are skipped.\n"
    "Prints one JSON line per tick; with --final only the last one.\n"
    "--verify replays each recording and prints one JSON line per file with its verdict\n"
    "(exit 0 all match, 1 one does not, 2 one cannot be read); --trace prints the trace\n"
    "of a recording as a script of the same game would. \"--\" ends the options.\n";

// The recording modes return their own statuses from verify.h, where 1 and 2 mean other things, so
// a status can be read only together with the mode.
constexpr int kInputError = 1;
constexpr int kUsageError = 2;

// The whole script is parsed before the simulation is made, so a script with an unreadable line
// prints no trace at all instead of part of one. Typed input likewise gives no output until it
// ends.
int RunScript(std::istream& input, bool finalOnly) {
  auto parsed = dravik::ParseScript(input);
  if (const auto* error = std::get_if<dravik::ScriptError>(&parsed)) {
    std::cerr << "dravik-sim: line " << error->lineNumber << ": cannot read \"" << error->line
              << "\"\n";
    // An unreadable script line ends with the same status as a bad command line, 2.
    return kUsageError;
  }
  dravik::Simulation simulation;
  if (!simulation.started()) {
    std::cerr << "dravik-sim: the game could not be started\n";
    return kInputError;
  }
  // With --final each line replaces the one before, so one line is held however many ticks run. A
  // script without a tick leaves this empty, and nothing is printed.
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
  // Flushed before the stream is tested, so that a write that fails only now, as on a full disk,
  // still turns the exit status into 1.
  std::cout.flush();
  return std::cout ? 0 : kInputError;
}

}  // namespace

int main(int argc, char** argv) {
  dravik::UseBinaryStandardStreams();
  using dravik::SimCommandLine;
  const SimCommandLine line = dravik::ReadSimCommandLine(argc, argv);
  const std::unique_ptr<dravik::FileSystemPort> host = dravik::MakeHostFileSystem();
  dravik::FileSystemPort& files = *host;
  switch (line.action) {
    case SimCommandLine::Action::Help:
      std::cout << kUsage;
      return 0;
    case SimCommandLine::Action::Version:
      std::cout << "dravik-sim " << dravik::kProgramVersion << '\n';
      return 0;
    case SimCommandLine::Action::Usage:
      std::cerr << "dravik-sim: " << line.problem
                << "\nTry 'dravik-sim --help' for more information.\n";
      return kUsageError;
    case SimCommandLine::Action::Verify:
      return dravik::VerifyRecordings(files, line.files, std::cout, std::cerr);
    case SimCommandLine::Action::Trace:
      // TakeOperands lets Trace through only with exactly one file, so the first element exists.
      return dravik::TraceRecording(files, line.files[0], std::cout, std::cerr);
    case SimCommandLine::Action::RunScript:
      break;
  }
  // Must come before this function reads or writes a standard stream: after the first input or
  // output the effect of the call is left to the implementation.
  std::ios::sync_with_stdio(false);
  // A file that is really named "-" has to be given as "./-".
  if (!line.scriptPath || *line.scriptPath == "-") {
    return RunScript(std::cin, line.finalOnly);
  }
  // Binary, as standard input is: a script reads the same on every system.
  std::ifstream script(*line.scriptPath, std::ios::binary);
  if (!script) {
    std::cerr << "dravik-sim: cannot open " << *line.scriptPath << "\n";
    return kInputError;
  }
  return RunScript(script, line.finalOnly);
}
