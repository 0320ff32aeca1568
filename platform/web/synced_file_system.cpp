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

bool SyncedFileSystem::ReplaceFileAtomically(const std::filesystem::path& target,
                                             std::string_view bytes) {
  const bool replaced = files_.ReplaceFileAtomically(target, bytes);
  page::SyncStorage();
  return replaced;
}

std::optional<std::filesystem::path> SyncedFileSystem::KeepAside(
    const std::filesystem::path& target, std::time_t now) {
  auto kept = files_.KeepAside(target, now);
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

}  // namespace dravik
