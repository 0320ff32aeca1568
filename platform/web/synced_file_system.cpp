#include "platform/web/synced_file_system.h"

#include <algorithm>

#include "platform/web/page.h"

namespace dravik {

namespace {

// The lock that the page's tabs share, for as long as this tab holds it (see site/storage.js).
// A try waits for it, asleep until another tab's change is stored (ten seconds at most): the
// page goes on meanwhile, and the tabs' changes are milliseconds long.
class TabsLock : public FileLock {
 public:
  explicit TabsLock(int& changesUnderWay) : changesUnderWay_(changesUnderWay) {}

  bool TryBeginChange() override {
    page::BeginStorageChange();
    ++changesUnderWay_;
    return true;
  }

  void EndChange() override {
    --changesUnderWay_;
    page::EndStorageChange();
  }

  bool HeldElsewhere() override { return page::OtherTabsMayRun(); }

 private:
  int& changesUnderWay_;
};

}  // namespace

// A write or removal that no change under the lock holds is made in one of its own.
class SyncedFileSystem::ChangeOutsideLock {
 public:
  explicit ChangeOutsideLock(SyncedFileSystem& files)
      : lock_(files.changesUnderWay_ == 0 ? std::make_unique<TabsLock>(files.changesUnderWay_)
                                          : nullptr) {
    if (lock_) {
      lock_->TryBeginChange();
    }
  }
  ~ChangeOutsideLock() {
    if (lock_) {
      lock_->EndChange();
    }
  }
  ChangeOutsideLock(const ChangeOutsideLock&) = delete;
  ChangeOutsideLock& operator=(const ChangeOutsideLock&) = delete;

 private:
  std::unique_ptr<TabsLock> lock_;
};

FileContents SyncedFileSystem::ReadSettingsFile(const std::filesystem::path& file,
                                                std::size_t maxBytes) {
  FileContents contents = files_.ReadSettingsFile(file, maxBytes);
  for (const std::filesystem::path& path : {file, contents.target}) {
    if (!path.empty() && !IsSettingsFile(path)) {
      settingsFiles_.push_back(path);
    }
  }
  return contents;
}

bool SyncedFileSystem::IsSettingsFile(const std::filesystem::path& path) const {
  return std::find(settingsFiles_.begin(), settingsFiles_.end(), path) != settingsFiles_.end();
}

FileContents SyncedFileSystem::ReadBoundedFile(const std::filesystem::path& file,
                                               std::size_t maxBytes) {
  return files_.ReadBoundedFile(file, maxBytes);
}

SaveOutcome SyncedFileSystem::ReplaceFileAtomically(const std::filesystem::path& target,
                                                    std::string_view bytes) {
  const ChangeOutsideLock change(*this);
  if (IsSettingsFile(target) && !page::StorageChangeLocked()) {
    return SaveOutcome{false, "another tab of the page keeps the storage; saved once it is done"};
  }
  return files_.ReplaceFileAtomically(target, bytes);
}

std::optional<std::filesystem::path> SyncedFileSystem::KeepAside(
    const std::filesystem::path& target, std::time_t now) {
  const ChangeOutsideLock change(*this);
  if (!page::StorageChangeLocked()) {
    return std::nullopt;
  }
  return files_.KeepAside(target, now);
}

bool SyncedFileSystem::Exists(const std::filesystem::path& path) {
  return files_.Exists(path);
}

std::vector<std::string> SyncedFileSystem::ListRegularFiles(const std::filesystem::path& folder) {
  return files_.ListRegularFiles(folder);
}

void SyncedFileSystem::RemoveFile(const std::filesystem::path& file) {
  const ChangeOutsideLock change(*this);
  if (page::StorageChangeLocked()) {
    files_.RemoveFile(file);  // else left for a later tidy, which sees the table as stored
  }
}

// No lock file: the lock is the page's, shared by its tabs.
std::unique_ptr<FileLock> SyncedFileSystem::LockBeside(const std::filesystem::path&) {
  return std::make_unique<TabsLock>(changesUnderWay_);
}

std::vector<LeftTemporary> SyncedFileSystem::ListLeftTemporaries(
    const std::filesystem::path& folder) {
  return files_.ListLeftTemporaries(folder);
}

}  // namespace dravik
