// Scripts for the headless simulator as anyone might write them. Reading never fails badly,
// a whole script reads as its lines do one by one, and every command read is one the
// simulator can carry out.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream script(text);
  const auto parsed = ParseScript(script);

  // The same script line by line: every command in order, up to the first unreadable line.
  std::istringstream lines(text);
  std::vector<SimCommand> commands;
  int lineNumber = 0;
  for (std::string line; std::getline(lines, line);) {
    ++lineNumber;
    const ScriptLine one = ParseScriptLine(line);
    if (std::holds_alternative<UnreadableLine>(one)) {
      const auto* error = std::get_if<ScriptError>(&parsed);
      Require(error != nullptr && error->lineNumber == lineNumber && error->line == line);
      return 0;
    }
    if (const auto* command = std::get_if<SimCommand>(&one)) {
      RequireCarriedOut(*command);
      commands.push_back(*command);
    }
  }
  const auto* whole = std::get_if<std::vector<SimCommand>>(&parsed);
  Require(whole != nullptr && whole->size() == commands.size());
  for (std::size_t i = 0; i < commands.size(); ++i) {
    Require((*whole)[i].kind == commands[i].kind && (*whole)[i].value == commands[i].value);
  }
  return 0;
}
