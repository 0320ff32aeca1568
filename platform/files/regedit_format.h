#pragma once

#include <string>
#include <string_view>

#include "platform/files/regedit_document.h"

namespace dravik {

// How much of a file the reader could take.
enum class RegeditReading {
  kRead,          // a registry export, read as far as it goes
  kUnrecognised,  // something, but neither an export's header nor any key
  kTooLarge,      // more keys than the bounds below: nothing is taken
};

// Bounds on what one file may make the reader hold; far beyond any settings file, they keep
// a crafted one from taking the machine's memory.
inline constexpr std::size_t kMaxRegeditKeys = 1'000'000;
inline constexpr std::size_t kMaxRegeditPathBytes = 64u << 20;

struct ParsedRegedit {
  RegeditReading reading = RegeditReading::kRead;
  RegeditDocument document;  // empty unless read
};

// Reads a registry export in the REGEDIT4 text format, or in the registry editor's version 5
// format (UTF-16LE with its byte order mark). Takes LF or CRLF line ends, lines of any
// width, a UTF-8 byte order mark, blank lines and ';' comments. Keeps only keys and binary
// ("hex:") values; anything else, and any value that cannot be read whole, is left out
// without a word: a damaged file is read as far as it goes.
ParsedRegedit ReadRegedit(std::string_view bytes);

// Writes the document in the REGEDIT4 text format, as the platform's registry editor
// exports it: binary values only, wrapped at 80 columns. A key that holds no value and has
// keys below it is left out, since the lines of its subkeys make it anyway.
std::string WriteRegedit(const RegeditDocument& document);

}  // namespace dravik
