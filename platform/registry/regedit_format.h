#pragma once

#include <string>
#include <string_view>

#include "platform/registry/regedit_document.h"

namespace dravik {

// Reads a registry export in the REGEDIT4 text format. Takes LF or CRLF line ends, lines of
// any width, a UTF-8 byte order mark, blank lines and ';' comments. Keeps only keys and
// binary ("hex:") values; anything else, and any value that cannot be read whole, is left
// out without a word: an unreadable file is read as far as it goes and never fails.
RegeditDocument ParseRegedit(std::string_view text);

// Writes the document in the REGEDIT4 text format, as the platform's registry editor
// exports it: binary values only, wrapped at 80 columns. A key that holds no value and has
// keys below it is left out, since the lines of its subkeys make it anyway.
std::string WriteRegedit(const RegeditDocument& document);

}  // namespace dravik
