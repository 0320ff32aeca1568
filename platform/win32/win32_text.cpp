/*
 * Converts text between UTF-16 and the two 8-bit forms in use, Windows-1252 and UTF-8. Each
 * conversion asks Windows for the length, makes a string of that length and converts into it, so
 * both calls must get the same text and flags. Lengths are passed explicitly, so no terminating
 * NUL is counted: "abc" gives 3.
 */
#include "platform/win32/win32_text.h"

#include <algorithm>

#include "platform/win32/windows_api.h"

namespace dravik {

namespace {

// A fixed page rather than the system's own, so the same bytes mean the same letters whatever the
// user's locale.
constexpr UINT kProgramCodePage = 1252;

bool IsSurrogatePair(std::wstring_view text, std::size_t at) {
  // A high surrogate at the very end has no partner to look at, so the length test comes first.
  return at + 1 < text.size() && text[at] >= 0xd800 && text[at] <= 0xdbff &&
         text[at + 1] >= 0xdc00 && text[at + 1] <= 0xdfff;
}

// A character outside the basic plane, which no 8-bit code page has, as the one '?' it
// becomes (WideCharToMultiByte makes two of it on some systems).
std::wstring OneUnitPerCharacter(std::wstring_view text) {
  std::wstring units;
  units.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (IsSurrogatePair(text, at)) {
      units.push_back(L'?');
      // Steps over the low half: 0xd83d 0xde00 gives one '?', not two. A lone surrogate is copied
      // as it stands.
      ++at;
    } else {
      units.push_back(text[at]);
    }
  }
  return units;
}

}  // namespace

std::wstring WideFromProgramText(std::string_view text) {
  // Windows treats a length of 0 as an error, so empty text is answered here.
  if (text.empty()) {
    return {};
  }
  const int size = ::MultiByteToWideChar(kProgramCodePage, 0, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(kProgramCodePage, 0, text.data(), static_cast<int>(text.size()),
                        wide.data(), size);
  return wide;
}

std::string ProgramTextFromWide(std::wstring_view wide) {
  if (wide.empty()) {
    return {};
  }
  const std::wstring text = OneUnitPerCharacter(wide);
  // No "best fit": a letter the code page lacks is not kept as a look-alike ('L' for 'Ł').
  const int size = ::WideCharToMultiByte(kProgramCodePage, WC_NO_BEST_FIT_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0, "?", nullptr);
  std::string narrow(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(kProgramCodePage, WC_NO_BEST_FIT_CHARS, text.data(),
                        static_cast<int>(text.size()), narrow.data(), size, "?", nullptr);
  return narrow;
}

std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  // A failed call gives 0 and so an empty string. Malformed UTF-8 does not fail, as the flags do
  // not ask for that.
  std::wstring wide(static_cast<std::size_t>(std::max(size, 0)), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) {
    return {};
  }
  // For UTF-8 both last arguments must be null; a default character, as used for Windows-1252
  // above, would make the call fail.
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(std::max(size, 0)), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
                        nullptr, nullptr);
  return narrow;
}

}  // namespace dravik
