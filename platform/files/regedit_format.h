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

// However crafted a file, the document read from it takes at most this many times its size
// in memory (heldBytes), or this floor for a small file; a file that would take more is too
// large. With the file's own bytes and its text, reading stays within eight times its size.
inline constexpr std::size_t kHeldBytesPerFileByte = 5;
inline constexpr std::size_t kHeldBytesFloor = 1u << 20;

// The most that a document read from a file of this size may hold.
std::size_t HeldBytesLimit(std::size_t fileBytes);

struct ParsedRegedit {
  RegeditReading reading = RegeditReading::kRead;
  RegeditDocument document;  // empty unless read
  // Something of the file was left out: a line of no form the reader knows, a key or value
  // that cannot be read whole, a value of a type other than binary. Saving the document
  // would lose it. Blank lines, ';' comments and the header lose nothing.
  bool leftSomethingOut = false;
};

// Reads a registry export in the REGEDIT4 text format, or in the registry editor's version 5
// format (UTF-16LE with its byte order mark). Takes LF or CRLF line ends, lines of any
// width, a UTF-8 byte order mark, blank lines and ';' comments. Keeps only keys and binary
// ("hex:") values; anything else, and any value that cannot be read whole, is left out
// without a word: a damaged file is read as far as it goes.
ParsedRegedit ReadRegedit(std::string_view bytes);

enum class RegeditLayout {
  kWrapped,  // as the platform's registry editor exports it: lines of at most 80 columns
  kCompact,  // each value on one line and no blank lines: never longer than the file it was
             // read from (but for the header), for a document near the largest file read
};

// Writes the document in the REGEDIT4 text format: binary values only. A key that holds no
// value and has keys below it is left out, since the lines of its subkeys make it anyway.
std::string WriteRegedit(const RegeditDocument& document,
                         RegeditLayout layout = RegeditLayout::kWrapped);

}  // namespace dravik
