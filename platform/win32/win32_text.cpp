/*
 * Converts text between Windows-1252 and UTF-16, each way in two calls: the first only measures,
 * the second fills a string of that size.
 */
#include "platform/win32/win32_text.h"

#include "platform/win32/windows_api.h"

namespace dravik {

namespace {
constexpr UINT kProgramCodePage = 1252;
}

std::wstring WideFromProgramText(std::string_view text) {
  // A length of zero makes the conversion call fail, so empty text is answered here.
  if (text.empty()) {
    return {};
  }
  // With the length passed explicitly, no terminating NUL is needed or counted: "AB" gives 2.
  const int size = ::MultiByteToWideChar(kProgramCodePage, 0, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(kProgramCodePage, 0, text.data(), static_cast<int>(text.size()),
                        wide.data(), size);
  return wide;
}

std::string ProgramTextFromWide(std::wstring_view text) {
  if (text.empty()) {
    return {};
  }
  const int size = ::WideCharToMultiByte(kProgramCodePage, 0, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0, "?", nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(kProgramCodePage, 0, text.data(), static_cast<int>(text.size()),
                        narrow.data(), size, "?", nullptr);
  return narrow;
}

}  // namespace dravik
