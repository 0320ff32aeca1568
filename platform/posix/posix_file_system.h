#pragma once

#include "platform/posix/atomic_file.h"
#include "ports/file_system_port.h"

namespace dravik {

// The files of a POSIX system (Linux, and the browser's file system under emscripten): saves
// are written beside the target, synced and renamed over it.
class PosixFileSystem final : public FileSystemPort {
 public:
  explicit PosixFileSystem(SaveSteps steps = {}) : steps_(std::move(steps)) {}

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
  SaveSteps steps_;
};

}  // namespace dravik
