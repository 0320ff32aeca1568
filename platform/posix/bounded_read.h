#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "ports/file_system_port.h"

namespace dravik {

// Up to maxBytes + 1 bytes from the descriptor, so that a file that grew past the bound since
// it was looked at is still seen to be too large; none on a read error, with errno saying why.
// expected, the size the file was said to have, only sizes the first allocation.
std::optional<std::string> ReadAtMost(int fd, std::size_t maxBytes, std::size_t expected = 0);

// FileSystemPort::ReadBoundedFile on POSIX files.
FileContents ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace dravik
