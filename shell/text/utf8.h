#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dravik {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Characters, not bytes, of well-formed UTF-8.
std::size_t CountCharacters(std::string_view text);

void AppendUtf8(std::string& text, char32_t character);

}  // namespace dravik
