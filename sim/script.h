#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dravik {

// One line of a simulator script.
struct SimCommand {
  enum class Kind { New, Stop, Pause, Speed, Press, Release, Tick };
  Kind kind = Kind::Tick;
  // Speed: pixels per tick (3, 7, 12); Press and Release: the arrow's virtual-key code;
  // Tick: how many ticks.
  std::int64_t value = 0;
};

struct ScriptError {
  std::int64_t lineNumber = 0;  // from 1; a script may have more lines than an int counts
  std::string line;
};

struct BlankLine {};       // nothing but blanks, or a comment: # first
struct UnreadableLine {};  // neither a command nor blank
using ScriptLine = std::variant<BlankLine, SimCommand, UnreadableLine>;

ScriptLine ParseScriptLine(std::string_view line);

// The whole script, or the first line it cannot read.
std::variant<std::vector<SimCommand>, ScriptError> ParseScript(std::istream& input);

}  // namespace dravik
