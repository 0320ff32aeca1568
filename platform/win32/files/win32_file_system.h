#pragma once

#include "ports/file_system_port.h"

namespace dravik {

// The files of Windows: a save is written beside the target with write-through, flushed, and
// put in the target's place by ReplaceFileW (or MoveFileExW with write-through when there is
// no target yet), so that a reader sees the old file or the new, whole; copies of the game
// share a file through LockFileEx on a lock file beside it.
class Win32FileSystem final : public FileSystemPort {
 public:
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
};

}  // namespace dravik
