#pragma once

#include <string>
#include <string_view>

namespace dravik {

// The program's texts are 8-bit Windows-1252; Windows' wide calls take UTF-16.
std::wstring WideFromProgramText(std::string_view text);
// Characters outside Windows-1252 become '?' (one for a pair of surrogates).
std::string ProgramTextFromWide(std::wstring_view text);

// The catalogue's texts are UTF-8.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace dravik
