#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace dravik {

// The step that puts the finished temporary file in the target's place; true when done.
// Tests replace it to stand for a save cut off before the rename.
using RenameStep =
    std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)>;

// rename(2): atomic on one file system, so a reader sees the old file or the new, whole.
bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

enum class ReadOutcome { kRead, kMissing, kFailed };

struct FileContents {
  ReadOutcome outcome = ReadOutcome::kMissing;
  std::string bytes;
};

// The whole file; kMissing when there is no file at the path (nothing to lose by writing
// one), kFailed when there is one that could not be read.
FileContents ReadWholeFile(const std::filesystem::path& file);

// Makes the folder and any missing folder above it, each private to the user (0700).
bool MakeFolders(const std::filesystem::path& folder);

// Replaces the target with these bytes so that the old file stays whole unless the new one
// is complete: write a private temporary file beside the target, sync it, rename it over
// the target, sync the folder. On failure the temporary is removed and false returned.
bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           const RenameStep& rename);

}  // namespace dravik
