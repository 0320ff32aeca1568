#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ports/file_system_port.h"

namespace dravik {

// A change by another copy of the game takes a few milliseconds; one that holds the lock far
// longer was stopped while it saved (Ctrl+Z, a debugger) or waits on a file system that does
// not answer. So long is waited for it before this copy goes on without the lock.
inline constexpr std::chrono::milliseconds kLockPatience{3000};

// Told, once each time the wait ran out, what was waited for.
using LockReport = std::function<void(const std::string& message)>;

// The one lock that copies of the game running at the same time share on the settings file
// and the recordings beside it (a lock file beside the settings). A change of either, from
// reading what is there to writing what follows from it, happens between Begin and End, so
// that no copy undoes what another wrote meanwhile. Brackets nest; the lock is had from the
// first Begin, and tried again at each later one where it could not be had.
//
// No copy waits on another for ever: after `patience` the change goes ahead without the lock
// and the report says so (the settings file is replaced whole either way, so nothing is torn;
// only what the other copy saves meanwhile may be undone). Until a Begin has the lock again,
// the later ones do not wait.
class SettingsLock {
 public:
  SettingsLock(FileSystemPort& files, std::optional<std::filesystem::path> settingsFile,
               LockReport report = {}, std::chrono::milliseconds patience = kLockPatience);

  void Begin();
  void End();
  // Whether another copy of the game may be running now: true while that is not known.
  bool OtherCopiesMayRun();

 private:
  bool WaitForChange();

  FileSystemPort& files_;
  std::optional<std::filesystem::path> settingsFile_;
  LockReport report_;
  std::chrono::milliseconds patience_;
  std::unique_ptr<FileLock> lock_;
  int depth_ = 0;
  bool changing_ = false;   // the outermost Begin had the lock
  bool waitedOut_ = false;  // the last wait ran out
};

}  // namespace dravik
