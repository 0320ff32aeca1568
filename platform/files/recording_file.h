#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "ports/file_system_port.h"
#include "replay/recording_format.h"

namespace dravik {

// The recording in the file, or "FILE: what is wrong" in one line. The name is shown as it
// is, unless it holds control characters: those are then shown as escapes, and its
// backslashes doubled, so that the escapes read back to one name.
std::variant<Recording, std::string> LoadRecordingFile(FileSystemPort& files,
                                                       const std::filesystem::path& file);
// The same, with the file named as `shownName` says (a name in the program's own encoding).
std::variant<Recording, std::string> LoadRecordingFile(FileSystemPort& files,
                                                       const std::filesystem::path& file,
                                                       std::string_view shownName);

}  // namespace dravik
