#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Characters, not bytes, of well-formed UTF-8.
std::size_t CountCharacters(std::string_view text);

void AppendUtf8(std::string& text, char32_t character);

}  // namespace dravik

namespace dravik {

// The code points of well-formed UTF-8.
std::u32string DecodeUtf8(std::string_view text);

// The characters a reader sees, counted as code points with the marks that follow each of
// them (combining, spacing and enclosing marks), a zero-width joiner with the code point after
// it, and a pair of regional indicators (a flag). So "देवी" is two characters, as it is drawn,
// and "é" made of e and U+0301 one. Well-formed UTF-8 only.
std::size_t CountVisibleCharacters(std::string_view text);
// The longest start of text that holds at most count of them, never splitting one.
std::string_view FirstVisibleCharacters(std::string_view text, std::size_t count);
// Each visible character of text, in order.
std::vector<std::string_view> VisibleCharacters(std::string_view text);

}  // namespace dravik
