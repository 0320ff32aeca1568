/*
 * Passes each file operation to the wrapped port and returns its result unchanged. Replacing,
 * keeping aside and removing also ask the page to sync its storage. The sync comes after the inner
 * call, so it starts from the folder as that call left it. Reads, listings and the lock go
 * straight through.
 */
#include "platform/web/synced_file_system.h"

#include "platform/web/page.h"

namespace dravik {

FileContents SyncedFileSystem::ReadSettingsFile(const std::filesystem::path& file,
                                                std::size_t maxBytes) {
  return files_.ReadSettingsFile(file, maxBytes);
}

FileContents SyncedFileSystem::ReadBoundedFile(const std::filesystem::path& file,
                                               std::size_t maxBytes) {
  return files_.ReadBoundedFile(file, maxBytes);
}

SaveOutcome SyncedFileSystem::ReplaceFileAtomically(const std::filesystem::path& target,
                                                    std::string_view bytes) {
  // The outcome is held so that the sync can run before the return. It runs for a failed save too,
  // and the caller learns only the file outcome, nothing of the sync.
  SaveOutcome replaced = files_.ReplaceFileAtomically(target, bytes);
  page::SyncStorage();
  return replaced;
}

std::optional<std::filesystem::path> SyncedFileSystem::KeepAside(
    const std::filesystem::path& target, std::time_t now) {
  auto kept = files_.KeepAside(target, now);
  // Reached even when kept is empty.
  page::SyncStorage();
  return kept;
}

bool SyncedFileSystem::Exists(const std::filesystem::path& path) {
  return files_.Exists(path);
}

std::vector<std::string> SyncedFileSystem::ListRegularFiles(const std::filesystem::path& folder) {
  return files_.ListRegularFiles(folder);
}

void SyncedFileSystem::RemoveFile(const std::filesystem::path& file) {
  files_.RemoveFile(file);
  page::SyncStorage();
}

// The lock file lives in the page's own memory: another tab holds a copy of the folder of its
// own, so the lock orders only what this page does.
std::unique_ptr<FileLock> SyncedFileSystem::LockBeside(const std::filesystem::path& file) {
  return files_.LockBeside(file);
}

std::vector<LeftTemporary> SyncedFileSystem::ListLeftTemporaries(
    const std::filesystem::path& folder) {
  return files_.ListLeftTemporaries(folder);
}

}  // namespace dravik
