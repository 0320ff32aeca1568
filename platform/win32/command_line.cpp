/*
 * Turns the process's command line into one request: help, version, play with an optional replay,
 * or a usage problem. ProgramArguments supplies the words and ReadCommandLine judges them,
 * stopping at the first one it cannot place.
 */
#include "platform/win32/command_line.h"

#include "platform/win32/win32_text.h"
#include "platform/win32/windows_api.h"

namespace dravik {

CommandLine ReadCommandLine(const std::vector<std::wstring>& arguments) {
  CommandLine line;
  const auto usage = [&](std::string problem) {
    line.action = CommandLine::Action::Usage;
    line.problem = std::move(problem);
    return line;
  };
  if (arguments.size() == 1 && arguments[0] == L"--help") {
    line.action = CommandLine::Action::Help;
    return line;
  }
  if (arguments.size() == 1 && arguments[0] == L"--version") {
    line.action = CommandLine::Action::Version;
    return line;
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // The word after --replay is taken whatever it looks like: "--replay --help" names a file
    // called --help. A second --replay fails both tests and is reported as unknown.
    if (arguments[i] == L"--replay" && i + 1 < arguments.size() && !line.replayFile) {
      line.replayFile = std::filesystem::path(arguments[++i]);
    } else if (arguments[i] == L"--replay" && !line.replayFile) {
      return usage("--replay needs a FILE");
    } else {
      return usage("unknown argument " + ProgramTextFromWide(arguments[i]));
    }
  }
  return line;
}

std::vector<std::wstring> ProgramArguments() {
  int count = 0;
  LPWSTR* raw = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::wstring> arguments;
  // Index 0 is the program's own name. A failed split gives an empty list, which reads as a plain
  // start.
  for (int i = 1; raw != nullptr && i < count; ++i) {
    arguments.emplace_back(raw[i]);
  }
  if (raw != nullptr) {
    ::LocalFree(raw);
  }
  return arguments;
}

}  // namespace dravik
