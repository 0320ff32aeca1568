/*
 * Takes the arguments from the wide command line, expands wildcards and converts the results to
 * UTF-8. Each word goes through Matches; the names found replace it, and an empty answer keeps the
 * word as it was. Text stays wide until the last step, so no name passes through a narrow code
 * page.
 */
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <algorithm>
#include <string_view>

#include "sim/program_arguments.h"

namespace dravik {

namespace {

std::string Utf8FromWide(std::wstring_view text) {
  // The conversion call treats a length of 0 as an error, so empty text is answered here.
  if (text.empty()) {
    return {};
  }
  // The first call only measures. With an explicit length no terminating zero is counted, so size
  // is exactly the text's bytes.
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                        size, nullptr, nullptr);
  return utf8;
}

// The names a word with wildcards matches in its folder, with the folder as it was written;
// none when it has no wildcards or matches nothing.
std::vector<std::wstring> Matches(const std::wstring& word) {
  // For C:\runs\*.rec the name starts at 8. The search returns bare names, so those first 8
  // characters are put back before each.
  const std::size_t lastPart = word.find_last_of(L"\\/:");
  const std::size_t nameStart = lastPart == std::wstring::npos ? 0 : lastPart + 1;
  if (word.find_first_of(L"*?", nameStart) == std::wstring::npos) {
    return {};
  }
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = ::FindFirstFileExW(word.c_str(), FindExInfoBasic, &found,
                                     FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    return {};
  }
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") {
      names.push_back(word.substr(0, nameStart) + std::wstring(name));
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  // The search promises no order of its own.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/) {
  int count = 0;
  // Null on failure, which leaves the list empty; otherwise one block that LocalFree releases
  // after the words are copied.
  LPWSTR* words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; words != nullptr && i < count; ++i) {
    const std::wstring word = words[i];
    const std::vector<std::wstring> names = Matches(word);
    if (names.empty()) {
      arguments.push_back(Utf8FromWide(word));
    }
    for (const std::wstring& name : names) {
      arguments.push_back(Utf8FromWide(name));
    }
  }
  if (words != nullptr) {
    ::LocalFree(words);
  }
  return arguments;
}

}  // namespace dravik
