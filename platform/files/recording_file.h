#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "ports/file_system_port.h"
#include "replay/recording_format.h"

namespace dravik {

// The recording in the file, or "FILE: what is wrong" in one line (control characters in
// the name shown as escapes).
std::variant<Recording, std::string> LoadRecordingFile(FileSystemPort& files,
                                                       const std::filesystem::path& file);

}  // namespace dravik
