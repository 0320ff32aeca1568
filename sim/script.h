#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace dravik {

// One line of a simulator script.
struct SimCommand {
  enum class Kind { New, Stop, Pause, Speed, Press, Release, Tick };
  Kind kind = Kind::Tick;
  // Speed: pixels per tick (3, 7, 12); Press and Release: the arrow's virtual-key code;
  // Tick: how many ticks.
  std::int64_t value = 0;
};

struct BlankLine {};       // nothing but blanks, or a comment: # first
struct UnreadableLine {};  // neither a command nor blank
using ScriptLine = std::variant<BlankLine, SimCommand, UnreadableLine>;

// A line is read from its words, with the blanks around and between them squeezed to one.
// What is longer than this once squeezed is no command (a comment may be of any length).
inline constexpr std::size_t kLongestScriptLine = 4096;

ScriptLine ParseScriptLine(std::string_view line);

// How a line that cannot be read is shown in a message: its first bytes, with control bytes,
// backslashes and bytes that are not UTF-8 written as escapes, and the line's whole length
// when it was cut. `start` is the line's beginning (at most kShownLineBytes of it are used),
// `length` its whole length in bytes.
inline constexpr std::size_t kShownLineBytes = 64;
std::string ShownScriptLine(std::string_view start, std::uint64_t length);

struct ScriptError {
  std::int64_t lineNumber = 0;  // from 1; a script may have more lines than an int counts
  std::string line;             // as ShownScriptLine shows it
};

// A script read as it is played, one line at a time: whatever its length, and the length of
// its lines, it keeps no more than one block of input and the start of one line. A byte
// order mark at its start is skipped.
class ScriptReader {
 public:
  // Reads up to `capacity` bytes into `buffer`: how many, 0 at the end of the input, or -1
  // when the input cannot be read, with errno saying why.
  using ReadBytes = std::function<std::ptrdiff_t(char* buffer, std::size_t capacity)>;
  explicit ScriptReader(ReadBytes read);
  ~ScriptReader();
  ScriptReader(const ScriptReader&) = delete;
  ScriptReader& operator=(const ScriptReader&) = delete;

  struct End {};
  struct ReadFailure {
    int error = 0;  // errno
  };
  using Step = std::variant<SimCommand, End, ScriptError, ReadFailure>;
  // The next command, the end of the script, or why it goes no further.
  Step Next();

  struct Line;  // the line being read

 private:
  bool Fill();  // false at the end or on a failure (then failure_ is set)
  bool TakeLine();

  ReadBytes read_;
  std::string block_;
  std::size_t at_ = 0;
  std::size_t filled_ = 0;
  std::int64_t lineNumber_ = 0;
  bool ended_ = false;
  int failure_ = 0;
  std::unique_ptr<Line> line_;
};

}  // namespace dravik
