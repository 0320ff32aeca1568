// Scripts for the headless simulator as anyone might write them. Reading never fails badly,
// a whole script reads as its lines do one by one, and every command read is one the
// simulator can carry out.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "ports/command_ids.h"
#include "sim/script.h"

namespace {

using namespace dravik;

void Require(bool holds) {
  if (!holds) {
    std::abort();
  }
}

bool IsArrow(std::int64_t key) {
  return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

void RequireCarriedOut(const SimCommand& command) {
  using Kind = SimCommand::Kind;
  switch (command.kind) {
    case Kind::Speed:
      Require(command.value == 3 || command.value == 7 || command.value == 12);
      break;
    case Kind::Press:
    case Kind::Release:
      Require(IsArrow(command.value));
      break;
    case Kind::Tick:
      Require(command.value >= 1);
      break;
    default:
      break;
  }
}

// The script as the program reads it, in blocks of a few bytes: a line may be cut anywhere.
std::vector<ScriptReader::Step> ReadAll(const std::string& text) {
  std::size_t at = 0;
  ScriptReader reader([&](char* buffer, std::size_t capacity) {
    const std::size_t count = std::min({capacity, text.size() - at, std::size_t{7}});
    std::copy_n(text.data() + at, count, buffer);
    at += count;
    return static_cast<std::ptrdiff_t>(count);
  });
  std::vector<ScriptReader::Step> steps;
  for (;;) {
    steps.push_back(reader.Next());
    if (!std::holds_alternative<SimCommand>(steps.back())) {
      return steps;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<ScriptReader::Step> steps = ReadAll(text);

  // The same script line by line: every command in order, up to the first unreadable line.
  std::string_view withoutMark = text;
  if (withoutMark.starts_with("\xef\xbb\xbf")) {
    withoutMark.remove_prefix(3);
  }
  std::istringstream lines{std::string(withoutMark)};
  std::size_t next = 0;
  int lineNumber = 0;
  for (std::string line; std::getline(lines, line);) {
    ++lineNumber;
    const ScriptLine one = ParseScriptLine(line);
    if (std::holds_alternative<UnreadableLine>(one)) {
      const auto* error = std::get_if<ScriptError>(&steps[next]);
      Require(error != nullptr && error->lineNumber == lineNumber &&
              error->line == ShownScriptLine(line, line.size()));
      Require(error->line.size() < 8 * kShownLineBytes);
      return 0;
    }
    if (const auto* command = std::get_if<SimCommand>(&one)) {
      RequireCarriedOut(*command);
      const auto* read = std::get_if<SimCommand>(&steps[next]);
      Require(read != nullptr && read->kind == command->kind && read->value == command->value);
      ++next;
    }
  }
  Require(next + 1 == steps.size() && std::holds_alternative<ScriptReader::End>(steps[next]));
  return 0;
}
