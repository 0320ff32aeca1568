#pragma once

#include <cstddef>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {

enum class ReadOutcome { kRead, kMissing, kFailed };

struct FileContents {
  ReadOutcome outcome = ReadOutcome::kMissing;
  std::string bytes;
  // Where the file lives and a save goes: the path itself, or the file a link at the path
  // leads to.
  std::filesystem::path target;
  std::string problem;  // kFailed: why, in a few words that follow the file's name
};

// How a save went: saved, or why not, in a few words that follow the file's name.
struct SaveOutcome {
  bool saved = false;
  std::string problem;
};

// A lock that copies of the game running at the same time share on one file, held from when
// it is had until it is destroyed. A copy that holds it is known to the others as running.
class FileLock {
 public:
  virtual ~FileLock() = default;
  // Has the file for this copy alone until EndChange, when no other copy is changing it now;
  // false at once when another one is, or when the lock cannot be had.
  virtual bool TryBeginChange() = 0;
  virtual void EndChange() = 0;
  // Whether another copy holds a lock of the same file now.
  virtual bool HeldElsewhere() = 0;
};

// A temporary file that a save cut off before its end left in a folder.
struct LeftTemporary {
  std::string name;    // the temporary's own name
  std::string target;  // the name of the file it was to replace
};

// The few operations on files that the settings file and the recordings folder need. Each
// platform supplies them with its own calls; what is kept in the files, and how they are
// named, is decided above this seam and is the same everywhere.
class FileSystemPort {
 public:
  virtual ~FileSystemPort() = default;

  // Reads the settings file without ever waiting on it: kMissing when nothing is at the path
  // (nothing to lose by writing one), kRead for a regular file of at most maxBytes, and
  // kFailed for everything else: a file that cannot be opened or read, one that is too large,
  // a named pipe, a device, a folder, or a link that does not lead to a regular file of this
  // user.
  virtual FileContents ReadSettingsFile(const std::filesystem::path& file,
                                        std::size_t maxBytes) = 0;

  // At most maxBytes + 1 bytes of a regular file (one more than allowed shows that it is too
  // large without reading it all); a device or a pipe is refused rather than read, so that no
  // name given can make the program wait or read without end. kFailed names what is wrong.
  virtual FileContents ReadBoundedFile(const std::filesystem::path& file, std::size_t maxBytes) = 0;

  // Replaces the target with these bytes so that the old file stays whole unless the new one
  // is complete, making the folder (private to the user) when it is missing. Saved once the
  // target holds the new bytes.
  virtual SaveOutcome ReplaceFileAtomically(const std::filesystem::path& target,
                                            std::string_view bytes) = 0;

  // Keeps the file under a new name beside it, target.unreadable-YYYYMMDD-HHMMSS (from the
  // given time, with -2, -3... when that name is taken), and returns that name.
  virtual std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& target,
                                                         std::time_t now) = 0;

  // Whether anything at all stands at the path (a link that leads nowhere counts).
  virtual bool Exists(const std::filesystem::path& path) = 0;

  // The names of the regular files in the folder, in no particular order; none when there is
  // no such folder.
  virtual std::vector<std::string> ListRegularFiles(const std::filesystem::path& folder) = 0;

  virtual void RemoveFile(const std::filesystem::path& file) = 0;

  // The lock of the file: a lock file beside it, made (and its folder, private to the user)
  // when missing. None when it cannot be had.
  virtual std::unique_ptr<FileLock> LockBeside(const std::filesystem::path& file) = 0;

  // The temporaries that cut-off saves of this user left in the folder.
  virtual std::vector<LeftTemporary> ListLeftTemporaries(const std::filesystem::path& folder) = 0;
};

}  // namespace dravik
