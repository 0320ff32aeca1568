#pragma once

#include "ports/file_system_port.h"

namespace dravik {

// The POSIX file operations on emscripten's file system, whose settings folder is mirrored
// in the browser's IndexedDB: every change is written through to it at once, so a save is
// kept when the tab closes right after.
class SyncedFileSystem : public FileSystemPort {
 public:
  explicit SyncedFileSystem(FileSystemPort& files) : files_(files) {}

  FileContents ReadSettingsFile(const std::filesystem::path& file, std::size_t maxBytes) override;
  FileContents ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes) override;
  SaveOutcome ReplaceFileAtomically(const std::filesystem::path& target,
                                    std::string_view bytes) override;
  std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& target,
                                                 std::time_t now) override;
  bool Exists(const std::filesystem::path& path) override;
  std::vector<std::string> ListRegularFiles(const std::filesystem::path& folder) override;
  void RemoveFile(const std::filesystem::path& file) override;
  std::unique_ptr<FileLock> LockBeside(const std::filesystem::path& file) override;
  std::vector<LeftTemporary> ListLeftTemporaries(const std::filesystem::path& folder) override;

 private:
  FileSystemPort& files_;
};

}  // namespace dravik
