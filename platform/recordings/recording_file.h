#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>

#include "replay/recording_format.h"

namespace dravik {

// At most maxBytes + 1 bytes of a regular file (one more than allowed shows that it is too
// large without reading it all); a device or a pipe is refused rather than read, so that no
// name given can make the program wait or read without end. The error names what is wrong.
std::variant<std::string, RecordingError> ReadBoundedFile(const std::filesystem::path& file,
                                                          std::size_t maxBytes);

// The recording in the file, or "FILE: what is wrong" in one line.
std::variant<Recording, std::string> LoadRecordingFile(const std::filesystem::path& file);

}  // namespace dravik
