#include "platform/files/settings_lock.h"

namespace dravik {

SettingsLock::SettingsLock(FileSystemPort& files, std::optional<std::filesystem::path> settingsFile)
    : files_(files), settingsFile_(std::move(settingsFile)) {}

void SettingsLock::Begin() {
  if (depth_++ > 0) {
    return;
  }
  if (!lock_ && settingsFile_) {
    lock_ = files_.LockBeside(*settingsFile_);
  }
  // Without a lock (a folder that cannot be written) the change goes ahead: the save that
  // follows fails there anyway, and says so.
  changing_ = lock_ && lock_->BeginChange();
}

void SettingsLock::End() {
  if (depth_ == 0 || --depth_ > 0) {
    return;
  }
  if (changing_) {
    lock_->EndChange();
    changing_ = false;
  }
}

bool SettingsLock::OtherCopiesMayRun() {
  return !lock_ || lock_->HeldElsewhere();
}

}  // namespace dravik
