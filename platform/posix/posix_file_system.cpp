/*
 * Puts the file system port on POSIX: most calls go straight to free functions, while the
 * existence check, the folder listing and the removal are done here. The save steps given at
 * construction are the only state, and only a save uses them.
 */
#include "platform/posix/posix_file_system.h"

#include <sys/stat.h>

#include "platform/posix/bounded_read.h"
#include "platform/posix/file_lock.h"
#include "platform/posix/settings_file_reading.h"

namespace dravik {

FileContents PosixFileSystem::ReadSettingsFile(const std::filesystem::path& file,
                                               std::size_t maxBytes) {
  // The namespace must be spelled out: the bare name would find this method first and call itself
  // without end.
  return dravik::ReadSettingsFile(file, maxBytes);
}

FileContents PosixFileSystem::ReadBoundedFile(const std::filesystem::path& file,
                                              std::size_t maxBytes) {
  return dravik::ReadBoundedFile(file, maxBytes);
}

SaveOutcome PosixFileSystem::ReplaceFileAtomically(const std::filesystem::path& target,
                                                   std::string_view bytes) {
  return dravik::ReplaceFileAtomically(target, bytes, steps_);
}

std::optional<std::filesystem::path> PosixFileSystem::KeepAside(const std::filesystem::path& target,
                                                                std::time_t now) {
  return dravik::KeepAside(target, now);
}

bool PosixFileSystem::Exists(const std::filesystem::path& path) {
  struct stat status {};
  // Looks at the name itself, so a link that leads nowhere still counts as there; any failure
  // reads as absent.
  return ::lstat(path.c_str(), &status) == 0;
}

std::vector<std::string> PosixFileSystem::ListRegularFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // A folder that cannot be opened gives an empty list.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error)) {
      names.push_back(entry.path().filename().string());
    }
  }
  return names;
}

void PosixFileSystem::RemoveFile(const std::filesystem::path& file) {
  std::error_code error;
  // With the error code passed in, a failed removal neither throws nor is reported.
  std::filesystem::remove(file, error);
}

std::unique_ptr<FileLock> PosixFileSystem::LockBeside(const std::filesystem::path& file) {
  return LockFileBeside(file);
}

std::vector<LeftTemporary> PosixFileSystem::ListLeftTemporaries(
    const std::filesystem::path& folder) {
  return dravik::ListLeftTemporaries(folder);
}

}  // namespace dravik
