/*
 * Converts null-terminated UTF-16 to UTF-8 in two passes, one to measure and one to fill.
 */
#include "platform/win32/files/win32_handle.h"

namespace dravik {

std::string Utf8(const wchar_t* text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // The size counts the terminator: 0 is a failure, 1 an empty text.
  if (size <= 1) {
    return {};
  }
  std::string converted(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), size, nullptr, nullptr);
  converted.pop_back();
  return converted;
}

}  // namespace dravik
