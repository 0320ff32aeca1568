#pragma once

#include <string>
#include <string_view>

namespace dravik {

// The 8-bit texts of the stored records are Windows-1252. Its five unassigned bytes (0x81,
// 0x8d, 0x8f, 0x90, 0x9d) read as the control characters of the same number, as the system
// that code page comes from reads them.
std::string Windows1252ToUtf8(std::string_view text);

// The nearest the code page comes to a UTF-8 text, one byte for each character a reader sees
// (see CountVisibleCharacters): the character itself where the code page has it, else a
// letter of it that reads alike (Ł as L, ő as o, e with U+0301 as é), else '?'.
std::string ClosestWindows1252(std::string_view utf8);

}  // namespace dravik
