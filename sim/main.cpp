// dravik-sim: the game without a window. Reads a script of commands (from SCRIPT, or from
// standard input) and prints the world after every tick as one JSON object per line; or
// checks and traces game recordings.

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ports/host_system.h"
#include "replay/recording.h"
#include "sim/command_line.h"
#include "sim/descriptor_files.h"
#include "sim/program_arguments.h"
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

// Exit statuses: 1 when the game, the script file or the output fails, 2 when a command line or a
// script line is not understood.
constexpr int kInputError = 1;
constexpr int kUsageError = 2;
constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;

// A long tick command is played in runs of this many ticks, so that output that can no
// longer be written stops it.
constexpr std::int64_t kTicksPerRun = 4096;

// Hands one command to the simulation, whose trace lines come back through traceLine. Anything but
// a tick command goes through whole.
void Play(dravik::Simulation& simulation, const dravik::SimCommand& command, std::ostream& out,
          const std::function<void(std::string)>& traceLine) {
  if (command.kind != dravik::SimCommand::Kind::Tick) {
    simulation.Run(command, traceLine);
    return;
  }
  // The stream is tested before each run: tick 10000 is played as 4096, 4096 and 1808 ticks, and
  // stops between runs once out has gone bad.
  for (std::int64_t left = command.value; left > 0 && out; left -= kTicksPerRun) {
    simulation.Run({dravik::SimCommand::Kind::Tick, std::min(left, kTicksPerRun)}, traceLine);
  }
}

// Plays the script as it is read; what was printed stays printed when a later line cannot
// be read.
int RunScript(int input, const std::string& inputName, bool finalOnly, std::ostream& out) {
  // One simulation lives through the whole script, so each command acts on the state the earlier
  // ones left.
  dravik::Simulation simulation;
  if (!simulation.started()) {
    std::cerr << "dravik-sim: the game could not be started\n";
    return kInputError;
  }
  // With finalOnly each line replaces the one before it here, and the last is printed only when
  // the loop ends normally; the returns for an unreadable line or a failed read leave without
  // printing it.
  std::optional<std::string> lastLine;
  auto traceLine = [&](std::string line) {
    if (finalOnly) {
      lastLine = std::move(line);
    } else {
      line += '\n';
      out << line;
    }
  };
  // What has been printed is handed on before the program waits for more of its script.
  dravik::ScriptReader script([&](char* buffer, std::size_t capacity) {
    out.flush();
    return dravik::ReadSome(input, buffer, capacity);
  });
  // Also ends when output fails. The status is then still 0 here, and main raises it after looking
  // at output.error().
  while (out) {
    const dravik::ScriptReader::Step step = script.Next();
    if (const auto* command = std::get_if<dravik::SimCommand>(&step)) {
      Play(simulation, *command, out, traceLine);
    } else if (const auto* error = std::get_if<dravik::ScriptError>(&step)) {
      // Flushed first so that the trace lines come out ahead of the message when both streams go
      // to the same place.
      out.flush();
      std::cerr << "dravik-sim: line " << error->lineNumber << ": cannot read " << error->line
                << "\n";
      return kUsageError;
    } else if (const auto* failure = std::get_if<dravik::ScriptReader::ReadFailure>(&step)) {
      out.flush();
      std::cerr << "dravik-sim: cannot read " << inputName << ": "
                << dravik::ErrorText(failure->error) << "\n";
      return kInputError;
    } else {
      // Neither a command nor an error: the script has ended.
      break;
    }
  }
  if (lastLine) {
    out << *lastLine << '\n';
  }
  return 0;
}

int RunScriptFile(const std::optional<std::string>& path, bool finalOnly, std::ostream& out) {
  // Standard input was not opened here, so this way leaves it open; only a descriptor from
  // OpenForReading is closed below.
  if (!path || *path == "-") {
    return RunScript(kStandardInput, "standard input", finalOnly, out);
  }
  const dravik::OpenedFile script = dravik::OpenForReading(*path);
  if (script.descriptor < 0) {
    // The error was stored with the descriptor when opening failed, so it does not depend on what
    // errno holds by now.
    std::cerr << "dravik-sim: cannot open " << *path << ": " << dravik::ErrorText(script.error)
              << "\n";
    return kInputError;
  }
  // The status is kept so that the descriptor is closed whether the script succeeded or not.
  const int status = RunScript(script.descriptor, *path, finalOnly, out);
  dravik::CloseDescriptor(script.descriptor);
  return status;
}

int Run(const dravik::SimCommandLine& line, std::ostream& out) {
  using dravik::SimCommandLine;
  // Only Verify and Trace use the host's files; a script is read through its descriptor instead.
  const std::unique_ptr<dravik::FileSystemPort> host = dravik::MakeHostFileSystem();
  dravik::FileSystemPort& files = *host;
  switch (line.action) {
    case SimCommandLine::Action::Help:
      out << kUsage;
      return 0;
    case SimCommandLine::Action::Version:
      out << "dravik-sim " << dravik::kProgramVersion << '\n';
      return 0;
    case SimCommandLine::Action::Usage:
      std::cerr << "dravik-sim: " << line.problem
                << "\nTry 'dravik-sim --help' for more information.\n";
      return kUsageError;
    case SimCommandLine::Action::Verify:
      return dravik::VerifyRecordings(files, line.files, out, std::cerr);
    case SimCommandLine::Action::Trace:
      // Relies on ReadSimCommandLine putting a recording in files whenever it answers Trace.
      return dravik::TraceRecording(files, line.files[0], out, std::cerr);
    case SimCommandLine::Action::RunScript:
      break;
  }
  return RunScriptFile(line.scriptPath, line.finalOnly, out);
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before anything is read from or written to the standard streams.
  dravik::UseBinaryStandardStreams();
  const std::vector<std::string> arguments = dravik::ProgramArguments(argc, argv);
  // ProgramArguments leaves out the program's name, so a fixed one takes the first place, where
  // argv has it. The pointers lead into the strings of arguments, which must stay unchanged while
  // words is in use.
  std::vector<const char*> words{"dravik-sim"};
  for (const std::string& argument : arguments) {
    words.push_back(argument.c_str());
  }
  const dravik::SimCommandLine line =
      dravik::ReadSimCommandLine(static_cast<int>(words.size()), words.data());
  // The stream keeps only a pointer to this buffer, so the buffer is declared first and outlives
  // it.
  dravik::DescriptorOutput output(kStandardOutput);
  std::ostream out(&output);
  const int status = Run(line, out);
  // Whatever is still buffered must go out before error() is asked; left to the destructor, a
  // failure would pass unreported.
  out.flush();
  if (output.error() != 0) {
    std::cerr << "dravik-sim: cannot write to standard output: "
              << dravik::ErrorText(output.error()) << "\n";
    // A recording command keeps its statuses for what it found; writing is trouble of its own.
    const bool recordings = line.action == dravik::SimCommandLine::Action::Verify ||
                            line.action == dravik::SimCommandLine::Action::Trace;
    // For the other actions a failed write turns 0 into 1, while a usage error keeps its 2.
    return recordings ? dravik::kSomeUnreadable : std::max(status, kInputError);
  }
  return status;
}
