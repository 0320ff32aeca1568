#pragma once

#include <filesystem>
#include <memory>

#include "ports/file_system_port.h"

namespace dravik {

// FileSystemPort::LockBeside on Windows: LockFileEx on byte ranges of FILE.lock, opened with
// CreateFileW. A change takes one byte alone; every holder keeps a shared lock of a second
// byte while it lives, and the system lets go of both when the handle closes or the process
// ends. Windows locks belong to the handle, not to the process: two locks of one file in one
// process exclude each other as two copies of the game do, so a copy keeps one lock of a file.
std::unique_ptr<FileLock> LockFileBeside(const std::filesystem::path& file);

}  // namespace dravik
