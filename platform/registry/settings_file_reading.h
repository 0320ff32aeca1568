#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace dravik {

// No settings file comes near this; a larger one is not read (and so never written over).
inline constexpr std::size_t kMaxSettingsFileBytes = 16u << 20;  // 16 MiB

enum class ReadOutcome { kRead, kMissing, kFailed };

struct FileContents {
  ReadOutcome outcome = ReadOutcome::kMissing;
  std::string bytes;
  // Where the settings live and a save goes: the path itself, or the file a link at the path
  // leads to.
  std::filesystem::path target;
  std::string problem;  // kFailed: why, in a few words that follow the file's name
};

// Reads the settings file without ever waiting on it: kMissing when nothing is at the path
// (nothing to lose by writing one), kRead for a regular file of at most maxBytes, and
// kFailed for everything else: a file that cannot be opened or read, one that is too large,
// a named pipe, a device, a folder, or a link that does not lead to a regular file of this
// user.
FileContents ReadSettingsFile(const std::filesystem::path& file,
                              std::size_t maxBytes = kMaxSettingsFileBytes);

}  // namespace dravik
