#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dravik {

// What dravik-sim's command line asks for, read in the GNU way: options anywhere, "--" ends
// them, and what is left are the operands.
struct SimCommandLine {
  enum class Action { RunScript, Verify, Trace, Help, Version, Usage };
  Action action = Action::RunScript;
  bool finalOnly = false;                 // RunScript: only the last trace line
  std::optional<std::string> scriptPath;  // RunScript: none or "-" is standard input
  std::vector<std::string> files;         // Verify: the recordings; Trace: the one recording
  std::string problem;                    // Usage: what was not understood
};

SimCommandLine ReadSimCommandLine(int argc, const char* const* argv);

}  // namespace dravik
