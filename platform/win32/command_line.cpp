/*
 * Turns the process's arguments into a CommandLine and tells an outcome to whoever started the
 * program. ReadOptions sorts the raw arguments into options and operands, stopping at the first
 * problem; ReadCommandLine then judges what was gathered, so a repeated option is noticed only
 * after the reading is done. Neither prints: a problem travels back as text in the result. Tell
 * tries the standard handle first, then the parent's console, then a message box.
 */
#include "platform/win32/command_line.h"

#include "platform/win32/files/system_words.h"
#include "platform/win32/files/win32_handle.h"
#include "platform/win32/message_boxes.h"
#include "platform/win32/win32_text.h"
#include "platform/win32/windows_api.h"
#include "shell/text/language_choice.h"

namespace dravik {

namespace {

std::string Quoted(const std::wstring& text) {
  return "'" + ProgramTextFromWide(text) + "'";
}

// The options seen so far; the first problem met is the one said.
struct Options {
  bool help = false;
  bool version = false;
  std::vector<std::wstring> replayFiles;
  std::vector<std::wstring> languages;
  std::vector<std::wstring> operands;
  std::string problem;
};

// One argument that begins with a dash: `--name`, `-name`, `--name=value`. A value that does
// not follow an equals sign is the next argument, `next`; the result says whether it was taken.
bool ReadOption(const std::wstring& argument, const std::wstring* next, Options& options) {
  // For `--replay=a.rec` dashes is 2 and equals is 8, so the name is the 6 characters "replay" and
  // the value "a.rec". Without an equals sign the count stays huge and substr stops at the end of
  // the argument.
  const std::size_t dashes = argument.starts_with(L"--") ? 2 : 1;
  const std::size_t equals = argument.find(L'=');
  const std::wstring name = argument.substr(dashes, equals - dashes);
  const std::optional<std::wstring> value =
      equals == std::wstring::npos ? std::nullopt : std::optional(argument.substr(equals + 1));
  if (name == L"h" || name == L"help" || name == L"version") {
    if (value) {
      options.problem = "Unexpected value after " + Quoted(argument.substr(0, equals)) + ".";
    }
    (name == L"version" ? options.version : options.help) = true;
  } else if (name == L"replay" || name == L"language") {
    std::vector<std::wstring>& values = name == L"replay" ? options.replayFiles : options.languages;
    if (value) {
      values.push_back(*value);
    } else if (next != nullptr) {
      // Taken whatever it looks like: `--replay --help` makes "--help" the file's name.
      values.push_back(*next);
      return true;
    } else {
      options.problem = "Missing value after " + Quoted(argument) + ".";
    }
  } else {
    options.problem = "Unknown option " + Quoted(name) + ".";
  }
  return false;
}

Options ReadOptions(const std::vector<std::wstring>& arguments) {
  Options options;
  bool optionsEnded = false;
  // Ending the loop at a problem keeps a later one from overwriting it.
  for (std::size_t i = 0; i < arguments.size() && options.problem.empty(); ++i) {
    const std::wstring& argument = arguments[i];
    // A lone "-" is too short to be an option and counts as an operand.
    if (optionsEnded || argument.size() < 2 || argument[0] != L'-') {
      options.operands.push_back(argument);
    } else if (argument == L"--") {
      optionsEnded = true;
    } else {
      const std::wstring* next = i + 1 < arguments.size() ? &arguments[i + 1] : nullptr;
      if (ReadOption(argument, next, options)) {
        ++i;
      }
    }
  }
  return options;
}

// A short write counts as a failure too, even when WriteFile itself reports success.
bool WriteAll(HANDLE target, std::string_view text) {
  DWORD written = 0;
  return ::WriteFile(target, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

// GetStdHandle gives null when the process has no such handle and INVALID_HANDLE_VALUE when it
// fails.
bool IsSet(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

bool TellOnParentConsole(std::string_view text) {
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) {
    return false;
  }
  // CONOUT$ names the attached console's own screen buffer, so the text gets there whatever the
  // standard handles hold.
  FileHandle console(::CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr));
  const bool told = console.valid() && WriteAll(console.get(), text);
  ::FreeConsole();
  return told;
}

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::wstring>& arguments) {
  const Options options = ReadOptions(arguments);
  CommandLine line;
  // Fields filled in before the problem, such as replayFile, stay set in the line returned.
  const auto usage = [&line](std::string problem) {
    line.action = CommandLine::Action::Usage;
    line.problem = std::move(problem);
    return line;
  };
  if (!options.problem.empty()) {
    return usage(options.problem);
  }
  // Comes before the checks on operands and values, so `--help extra` still gives the help; with
  // both options given, help wins.
  if (options.help || options.version) {
    line.action = options.help ? CommandLine::Action::Help : CommandLine::Action::Version;
    return line;
  }
  if (!options.operands.empty()) {
    return usage("extra argument " + Quoted(options.operands.front()));
  }
  if (options.replayFiles.size() > 1) {
    return usage("--replay given twice");
  }
  if (!options.replayFiles.empty()) {
    // `--replay=` gets this far, since an empty value after the equals sign is still a value.
    if (options.replayFiles.front().empty()) {
      return usage("--replay needs a FILE");
    }
    line.replayFile = std::filesystem::path(options.replayFiles.front());
  }
  if (options.languages.size() > 1) {
    return usage("--language given twice");
  }
  if (!options.languages.empty()) {
    line.language = NormaliseLanguageTag(Utf8FromWide(options.languages.front()));
    if (line.language->empty()) {
      return usage("--language needs a language such as de or pt_BR, not " +
                   Quoted(options.languages.front()));
    }
  }
  return line;
}

std::vector<std::wstring> ProgramArguments() {
  int count = 0;
  LPWSTR* raw = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::wstring> arguments;
  // Starts at 1 to skip the program's name. If the splitting fails, the list stays empty, which
  // reads as a plain start.
  for (int i = 1; raw != nullptr && i < count; ++i) {
    arguments.emplace_back(raw[i]);
  }
  if (raw != nullptr) {
    ::LocalFree(raw);
  }
  return arguments;
}

int Tell(std::string_view text, Telling telling, int status) {
  const bool problem = telling == Telling::Problem;
  const HANDLE target = ::GetStdHandle(problem ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if (IsSet(target) && WriteAll(target, text)) {
    return status;
  }
  // Only an answer ends here with 1. A problem that standard error did not take goes on to the
  // console or the box and keeps its status.
  if (IsSet(target) && !problem) {
    // The answer was sent somewhere that did not take it: a failure the caller must see.
    const std::string why =
        "dravik: cannot write to standard output: " + SystemMessage(::GetLastError()) + "\n";
    if (!WriteAll(::GetStdHandle(STD_ERROR_HANDLE), why)) {
      ShowMessageBox(nullptr, why, "DRAVIK", MessageIcon::Warning);
    }
    return 1;
  }
  if (!TellOnParentConsole(text)) {
    ShowMessageBox(nullptr, text, "DRAVIK",
                   problem ? MessageIcon::Warning : MessageIcon::Information);
  }
  return status;
}

}  // namespace dravik
