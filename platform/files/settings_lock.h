#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "ports/file_system_port.h"

namespace dravik {

// The one lock that copies of the game running at the same time share on the settings file
// and the recordings beside it (a lock file beside the settings). A change of either, from
// reading what is there to writing what follows from it, happens between Begin and End, so
// that no copy undoes what another wrote meanwhile. Brackets nest; the lock is had from the
// first Begin, and tried again at each later one where it could not be had.
class SettingsLock {
 public:
  SettingsLock(FileSystemPort& files, std::optional<std::filesystem::path> settingsFile);

  void Begin();
  void End();
  // Whether another copy of the game may be running now: true while that is not known.
  bool OtherCopiesMayRun();

 private:
  FileSystemPort& files_;
  std::optional<std::filesystem::path> settingsFile_;
  std::unique_ptr<FileLock> lock_;
  int depth_ = 0;
  bool changing_ = false;  // the outermost Begin had the lock
};

}  // namespace dravik
