/*
 * Reads a script into a list of commands, one line at a time. Each line is split into words, blank
 * lines and comments are dropped, and the rest is matched by verb and number of words. A line that
 * matches nothing becomes UnreadableLine, at which ParseScript stops and reports it, giving up the
 * commands read so far.
 */
#include "sim/script.h"

#include <charconv>
#include <optional>

#include "ports/command_ids.h"

namespace dravik {

namespace {

// The words are views into line and hold only as long as its text does. '\r' counts as a blank, so
// a line that ends in CR LF reads like one that ends in LF.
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

// The whole word must be a number from 1 up: "5x" leaves a rest, "0" and "-3" are below 1, and a
// number too large for 64 bits gives an error.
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
  // There is at least one word, as ParseScriptLine deals with an empty line first.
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
  // Compared as text, so "07" is not a speed.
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
  // A known verb with an argument it cannot use, such as "press north", also ends here.
  return std::nullopt;
}

}  // namespace

ScriptLine ParseScriptLine(std::string_view line) {
  const std::vector<std::string_view> words = SplitWords(line);
  // Only a # at the start of the first word makes a comment: "tick 5 # note" is four words and
  // unreadable.
  if (words.empty() || words[0].starts_with('#')) {
    return BlankLine{};
  }
  if (auto command = ParseWords(words)) {
    return *command;
  }
  return UnreadableLine{};
}

std::variant<std::vector<SimCommand>, ScriptError> ParseScript(std::istream& input) {
  std::vector<SimCommand> commands;
  std::string line;
  std::int64_t lineNumber = 0;
  while (std::getline(input, line)) {
    // Blank lines and comments count too, so the number reported is the line's place in the
    // script.
    ++lineNumber;
    const ScriptLine parsed = ParseScriptLine(line);
    if (std::holds_alternative<UnreadableLine>(parsed)) {
      return ScriptError{lineNumber, line};
    }
    if (auto* command = std::get_if<SimCommand>(&parsed)) {
      commands.push_back(*command);
    }
  }
  return commands;
}

}  // namespace dravik
