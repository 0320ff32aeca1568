#pragma once

#include <cstddef>
#include <filesystem>

#include "ports/file_system_port.h"

namespace dravik {

// FileSystemPort::ReadSettingsFile on POSIX files: a link is followed only to a regular file
// of this user, and nothing is opened in a way that could wait (a pipe, a device).
FileContents ReadSettingsFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace dravik
