#pragma once

#include <filesystem>
#include <memory>

#include "ports/file_system_port.h"

namespace dravik {

// FileSystemPort::LockBeside on POSIX files: record locks on FILE.lock, one byte that a
// change takes for writing and another that every holder keeps for reading while it lives.
// The locks are the process's: copies of the game exclude each other, a process never
// itself, and the system lets go of them when a process ends in any way. One process keeps
// one lock of a file: closing any descriptor of the lock file lets go of all its locks.
std::unique_ptr<FileLock> LockFileBeside(const std::filesystem::path& file);

}  // namespace dravik
