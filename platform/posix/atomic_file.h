#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "ports/file_system_port.h"

namespace dravik {

// rename(2): atomic on one file system, so a reader sees the old file or the new, whole.
bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// fsync(2) of a folder, so that a rename in it lasts through a crash of the machine.
bool SyncFolder(const std::filesystem::path& folder);

// The steps of a save that can fail on their own once the new file is written; tests
// replace them to stand for a save cut off or a failing disk.
struct SaveSteps {
  // Puts the finished temporary file in the target's place; true when done.
  std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)> rename =
      RenameFile;
  std::function<bool(const std::filesystem::path& folder)> syncFolder = SyncFolder;
};

// Makes the folder and any missing folder above it, each private to the user (0700).
bool MakeFolders(const std::filesystem::path& folder);

// Replaces the target with these bytes so that the old file stays whole unless the new one
// is complete: write a private temporary file beside the target, sync it, rename it over
// the target, sync the folder. Saved once the target holds the new bytes, even if the folder
// could not be synced (the rename then stands, only not yet on the disk). On failure the
// temporary is removed, the target is as it was, and the problem names the step and the
// system's reason. Temporaries that an earlier save left behind, cut off before its rename,
// are removed first.
SaveOutcome ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                  const SaveSteps& steps = {});

// The temporaries of cut-off saves in the folder: plain files of this user named as a save
// names them, ".NAME.XXXXXX" beside NAME.
std::vector<LeftTemporary> ListLeftTemporaries(const std::filesystem::path& folder);

// Keeps the file under a new name beside it, target.unreadable-YYYYMMDD-HHMMSS (from the
// given time, with -2, -3... when that name is taken), and returns that name. The file
// stays at the target too, until a save replaces it, where the file system has hard links.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& target,
                                               std::time_t now);

}  // namespace dravik
