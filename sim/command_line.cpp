/*
 * Sorts the arguments in one pass into options and operands, then decides which action they ask
 * for and whether the operands fit it. A command line that cannot be accepted comes back as
 * Action::Usage with the problem in words, so the caller does the printing and picks the exit
 * status.
 */
#include "sim/command_line.h"

#include <string_view>

namespace dravik {

namespace {

using Action = SimCommandLine::Action;

SimCommandLine Only(Action action, std::string problem = {}) {
  SimCommandLine line;
  line.action = action;
  line.problem = std::move(problem);
  return line;
}

SimCommandLine Usage(std::string problem) {
  return Only(Action::Usage, std::move(problem));
}

// The operands as the chosen mode wants them: one or more recordings for --verify, exactly
// one for --trace, at most one script otherwise.
SimCommandLine TakeOperands(SimCommandLine line, std::vector<std::string> operands) {
  switch (line.action) {
    case Action::Verify:
      if (operands.empty()) {
        return Usage("--verify needs at least one FILE");
      }
      break;
    case Action::Trace:
      if (operands.size() != 1) {
        return Usage("--trace needs exactly one FILE");
      }
      break;
    default:
      if (operands.size() > 1) {
        return Usage("extra operand '" + operands[1] + "'");
      }
      if (!operands.empty()) {
        line.scriptPath = operands[0];
      }
      // A script run returns here and leaves files empty; the other two modes go on below, with at
      // least one file.
      return line;
  }
  line.files = std::move(operands);
  return line;
}

}  // namespace

SimCommandLine ReadSimCommandLine(int argc, const char* const* argv) {
  SimCommandLine line;
  std::vector<std::string> operands;
  bool help = false;
  bool version = false;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // A lone "-" is an operand, as it stands for standard input, and after "--" even "--final" is
    // one.
    if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
      operands.emplace_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument == "--final") {
      line.finalOnly = true;
    } else if (argument == "--verify" || argument == "--trace") {
      const Action mode = argument == "--verify" ? Action::Verify : Action::Trace;
      // RunScript is the default, so here it means that no mode was chosen yet: --verify twice
      // passes, --verify with --trace does not.
      if (line.action != Action::RunScript && line.action != mode) {
        return Usage("--verify and --trace cannot be used together");
      }
      line.action = mode;
    } else {
      return Usage("unknown option '" + std::string(argument) + "'");
    }
  }
  // Looked at after the loop, so --help wins wherever it stands, except over an error the loop has
  // already returned.
  if (help) {
    return Only(Action::Help);
  }
  if (version) {
    return Only(Action::Version);
  }
  if (line.finalOnly && line.action != Action::RunScript) {
    return Usage("--final is for scripts, not with --verify or --trace");
  }
  return TakeOperands(std::move(line), std::move(operands));
}

}  // namespace dravik
