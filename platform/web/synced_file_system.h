#pragma once

#include <filesystem>
#include <vector>

#include "ports/file_system_port.h"

namespace dravik {

// The POSIX file operations on emscripten's file system, whose settings folder the page
// keeps in the browser's IndexedDB (site/storage.js). Other tabs of the page keep the same
// folder: the lock beside the settings file is one that every tab shares, and a change made
// under it starts from what the other tabs stored and is stored when it ends. A change made
// outside the lock is stored at once, under it. A change that could not have the lock
// (another tab kept it too long) neither replaces nor removes the settings file, nor removes
// any file: the settings it would have written are kept by the program for a later save.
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
  class ChangeOutsideLock;

  bool IsSettingsFile(const std::filesystem::path& path) const;

  FileSystemPort& files_;
  int changesUnderWay_ = 0;  // changes begun under the tabs' lock and not yet ended
  std::vector<std::filesystem::path> settingsFiles_;  // as read, and the files they name
};

}  // namespace dravik
