/*
 * Turns script text into simulator commands, from one given line or from a stream read in blocks.
 * ScriptReader::Next has TakeLine gather a line, which calls Fill whenever the block is used up
 * and hands each piece to Line::Add; Line::Parse then sorts the result into blank, command or
 * unreadable. Blank lines are passed over, and an unreadable one comes back quoted by
 * ShownScriptLine. Position, block and failure are kept between calls, so the lines come out in
 * order.
 */
#include "sim/script.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <vector>

#include "ports/command_ids.h"
#include "sim/utf8.h"

namespace dravik {

namespace {

std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  std::size_t start = line.find_first_not_of(kBlanks);
  while (start != std::string_view::npos) {
    const std::size_t end = line.find_first_of(kBlanks, start);
    words.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    start = end == std::string_view::npos ? end : line.find_first_not_of(kBlanks, end);
  }
  return words;
}

// The whole word must be a number from 1 up: "12x" stops before its end, "0" is too small and a
// value too large for a signed 64-bit integer sets error, so all three give nothing.
std::optional<std::int64_t> ParseCount(std::string_view word) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < 1) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::int64_t> ArrowKey(std::string_view word) {
  if (word == "left") {
    return VK_LEFT;
  }
  if (word == "right") {
    return VK_RIGHT;
  }
  if (word == "up") {
    return VK_UP;
  }
  if (word == "down") {
    return VK_DOWN;
  }
  return std::nullopt;
}

std::optional<SimCommand> ParseWords(const std::vector<std::string_view>& words) {
  using Kind = SimCommand::Kind;
  // Needs at least one word; Line::Parse has already turned away lines without any.
  const std::string_view verb = words[0];
  if (words.size() == 1) {
    if (verb == "new") {
      return SimCommand{Kind::New, 0};
    }
    if (verb == "stop") {
      return SimCommand{Kind::Stop, 0};
    }
    if (verb == "pause") {
      return SimCommand{Kind::Pause, 0};
    }
    if (verb == "tick") {
      return SimCommand{Kind::Tick, 1};
    }
    return std::nullopt;
  }
  if (words.size() != 2) {
    return std::nullopt;
  }
  const std::string_view argument = words[1];
  if (verb == "speed" && (argument == "3" || argument == "7" || argument == "12")) {
    return SimCommand{Kind::Speed, argument == "3" ? 3 : argument == "7" ? 7 : 12};
  }
  if (verb == "press" || verb == "release") {
    if (auto key = ArrowKey(argument)) {
      return SimCommand{verb == "press" ? Kind::Press : Kind::Release, *key};
    }
  }
  if (verb == "tick") {
    if (auto count = ParseCount(argument)) {
      return SimCommand{Kind::Tick, *count};
    }
  }
  return std::nullopt;
}

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
constexpr std::size_t kBlockBytes = 64 * 1024;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

// A line as it arrives, in pieces: its words with one space between them (up to
// kLongestScriptLine bytes), its first bytes as they are, and its length.
struct ScriptReader::Line {
  std::string squeezed;
  bool overlong = false;
  std::string start;
  std::uint64_t length = 0;

  void Clear() {
    squeezed.clear();
    overlong = false;
    start.clear();
    length = 0;
  }

  void Add(std::string_view bytes) {
    // Length and start are brought up to date before the loop, which may return early on an
    // overlong line.
    length += bytes.size();
    // A little more than is shown, for a byte order mark taken off later.
    constexpr std::size_t kKept = kShownLineBytes + kByteOrderMark.size();
    if (start.size() < kKept) {
      start += bytes.substr(0, kKept - start.size());
    }
    for (const char c : bytes) {
      const bool blank = IsBlank(c);
      // Drops leading blanks and all but the first of a run, even when the run spans two pieces,
      // since squeezed still ends in the last one: "tick \t 5" becomes "tick 5". One space may
      // stay at the end.
      if (blank && (squeezed.empty() || squeezed.back() == ' ')) {
        continue;
      }
      if (squeezed.size() == kLongestScriptLine) {
        overlong = true;
        return;
      }
      squeezed += blank ? ' ' : c;
    }
  }

  void DropByteOrderMark() {
    // The mark's bytes are not blanks, so when start opens with them squeezed does too, and the
    // same three bytes can go from both.
    if (start.starts_with(kByteOrderMark)) {
      squeezed.erase(0, kByteOrderMark.size());
      start.erase(0, kByteOrderMark.size());
      length -= kByteOrderMark.size();
    }
  }

  ScriptLine Parse() const {
    // A leading space is left only where a byte order mark stood before it. Comments are tested
    // before overlong, as squeezed still holds the line's first bytes; that lets a comment exceed
    // the limit.
    if (squeezed.empty() || squeezed == " " || squeezed.starts_with('#') ||
        squeezed.starts_with(" #")) {
      return BlankLine{};
    }
    if (overlong) {
      return UnreadableLine{};
    }
    if (auto command = ParseWords(SplitWords(squeezed))) {
      return *command;
    }
    return UnreadableLine{};
  }
};

ScriptLine ParseScriptLine(std::string_view line) {
  ScriptReader::Line whole;
  whole.Add(line);
  return whole.Parse();
}

std::string ShownScriptLine(std::string_view start, std::uint64_t length) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string shown = "\"";
  // With 67 bytes kept and a length of 100, 64 are quoted and "... (100 bytes)" follows; a
  // character split at byte 64 shows as escapes.
  std::string_view rest =
      start.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(length, kShownLineBytes)));
  const bool cut = length > rest.size();
  while (!rest.empty()) {
    const char c = rest[0];
    const auto byte = static_cast<unsigned char>(c);
    std::size_t used = 1;
    if (c == '\\' || c == '"') {
      shown += '\\';
      shown += c;
    } else if (byte >= 0x20 && byte < 0x7f) {
      shown += c;
    } else if (const std::size_t sequence = Utf8SequenceLength(rest); sequence > 0) {
      shown += rest.substr(0, sequence);
      used = sequence;
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0x0f];
    }
    rest.remove_prefix(used);
  }
  shown += '"';
  if (cut) {
    shown += "... (" + std::to_string(length) + " bytes)";
  }
  return shown;
}

ScriptReader::ScriptReader(ReadBytes read)
    : read_(std::move(read)), block_(kBlockBytes, '\0'), line_(std::make_unique<Line>()) {}

// Defined here, where Line is complete, because unique_ptr must be able to delete it.
ScriptReader::~ScriptReader() = default;

bool ScriptReader::Fill() {
  if (ended_ || failure_ != 0) {
    return false;
  }
  // Cleared so that an old errno is not taken for this read's; EIO stands in when none is set, as
  // failure_ 0 means no failure.
  errno = 0;
  const std::ptrdiff_t count = read_(block_.data(), block_.size());
  if (count < 0) {
    failure_ = errno != 0 ? errno : EIO;
    return false;
  }
  if (count == 0) {
    ended_ = true;
    return false;
  }
  at_ = 0;
  filled_ = static_cast<std::size_t>(count);
  return true;
}

// Gathers the next line; false when the input has ended (or failed) before any of it.
bool ScriptReader::TakeLine() {
  line_->Clear();
  bool any = false;
  // Fill overwrites the block, so it may run only once the bytes up to filled_ have been taken.
  while (at_ < filled_ || Fill()) {
    any = true;
    const char* begin = block_.data() + at_;
    const std::size_t available = filled_ - at_;
    const void* newline = std::memchr(begin, '\n', available);
    const std::size_t size =
        newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - begin)
                           : available;
    line_->Add(std::string_view(begin, size));
    at_ += size;
    if (newline != nullptr) {
      ++at_;
      return true;
    }
  }
  // A last line without a newline still counts, but one broken off by a failure is dropped:
  // otherwise "tick 100" cut after "tick 1" would run as a command.
  return any && failure_ == 0;
}

ScriptReader::Step ScriptReader::Next() {
  while (TakeLine()) {
    ++lineNumber_;
    if (lineNumber_ == 1) {
      line_->DropByteOrderMark();
    }
    const ScriptLine parsed = line_->Parse();
    if (const auto* command = std::get_if<SimCommand>(&parsed)) {
      return *command;
    }
    if (std::holds_alternative<UnreadableLine>(parsed)) {
      return ScriptError{lineNumber_, ShownScriptLine(line_->start, line_->length)};
    }
  }
  if (failure_ != 0) {
    return ReadFailure{failure_};
  }
  return End{};
}

}  // namespace dravik
