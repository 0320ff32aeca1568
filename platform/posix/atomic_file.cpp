#include "platform/posix/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/posix/file_descriptor.h"
#include "platform/posix/system_words.h"

namespace dravik {

namespace {

constexpr mode_t kPrivateFolderMode = 0700;
// mkstemp puts six letters or digits in place of the X's.
constexpr std::string_view kTemporarySuffix = ".XXXXXX";
constexpr int kMostAsideNames = 100;

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string TemporaryPrefixOf(const std::filesystem::path& target) {
  return "." + target.filename().string();
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A new file with a name of its own beside the target, readable by the user alone; its
// descriptor, or -1.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& name) {
  const std::string pattern =
      (FolderOf(target) / (TemporaryPrefixOf(target) + std::string(kTemporarySuffix))).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkstemp makes the file with mode 0600 and O_EXCL, so no other file is ever reused.
  const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  name = buffer.data();
  return fd;
}

bool IsOwnRegularFile(const std::filesystem::path& file) {
  struct stat status {};
  return ::lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         status.st_uid == ::geteuid();
}

// The name of a temporary made beside a target: the prefix, then mkstemp's random part.
bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  const std::size_t randomPart = kTemporarySuffix.size() - 1;
  if (name.size() != prefix.size() + randomPart || !name.starts_with(prefix)) {
    return false;
  }
  const std::string_view randomLetters = name.substr(prefix.size());
  return std::all_of(randomLetters.begin(), randomLetters.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// A save killed between making its temporary and the rename leaves the temporary behind.
// Only this program's own names in the target's folder are touched, and only plain files
// of this user.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
  const std::string prefix = TemporaryPrefixOf(target) + ".";
  std::error_code error;
  std::vector<std::filesystem::path> stale;
  for (const auto& entry : std::filesystem::directory_iterator(FolderOf(target), error)) {
    if (IsTemporaryName(entry.path().filename().string(), prefix) &&
        IsOwnRegularFile(entry.path())) {
      stale.push_back(entry.path());
    }
  }
  for (const std::filesystem::path& file : stale) {
    ::unlink(file.c_str());
  }
}

std::string AsideSuffix(std::time_t now) {
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string(".unreadable-") + stamp;
}

// The system's reason for the last failed call, after what was being done.
SaveOutcome Failed(std::string_view step) {
  const int error = errno;
  return {false, error == 0 ? std::string(step) : std::string(step) + ": " + SystemWords(error)};
}

}  // namespace

std::vector<LeftTemporary> ListLeftTemporaries(const std::filesystem::path& folder) {
  std::vector<LeftTemporary> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const std::size_t randomPart = kTemporarySuffix.size();  // with its dot
    if (name.size() <= randomPart + 1 || !name.starts_with('.')) {
      continue;
    }
    const std::string target = name.substr(1, name.size() - randomPart - 1);
    if (IsTemporaryName(name, TemporaryPrefixOf(target) + ".") && IsOwnRegularFile(entry.path())) {
      found.push_back({name, target});
    }
  }
  return found;
}

bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Some file systems cannot sync a folder and say so with EINVAL; the rename stands there.
bool SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) {
    return false;
  }
  return ::fsync(fd.get()) == 0 || errno == EINVAL;
}

bool MakeFolders(const std::filesystem::path& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) {
    return true;
  }
  const std::filesystem::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder && !MakeFolders(parent)) {
    return false;
  }
  return ::mkdir(folder.c_str(), kPrivateFolderMode) == 0 || errno == EEXIST;
}

SaveOutcome ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                  const SaveSteps& steps) {
  const std::filesystem::path folder = FolderOf(target);
  if (!MakeFolders(folder)) {
    return Failed("cannot make the folder " + folder.string());
  }
  RemoveStaleTemporaries(target);
  std::filesystem::path temporary;
  FileDescriptor fd(CreateTemporaryBeside(target, temporary));
  if (!fd.valid()) {
    return Failed("cannot make a new file in " + folder.string());
  }
  SaveOutcome outcome{true, {}};
  errno = 0;
  if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) {
    outcome = Failed("cannot write the new file");
  }
  if (!fd.Close() && outcome.saved) {
    outcome = Failed("cannot write the new file");
  }
  if (outcome.saved && !steps.rename(temporary, target)) {
    outcome = Failed("cannot put the new file in place");
  }
  if (!outcome.saved) {
    ::unlink(temporary.c_str());
    return outcome;
  }
  // The new file is in place whatever the folder's sync says: reporting a failure now would
  // only make the caller save the same bytes again.
  steps.syncFolder(folder);
  return outcome;
}

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& target,
                                               std::time_t now) {
  const std::string base = target.string() + AsideSuffix(now);
  for (int attempt = 1; attempt <= kMostAsideNames; ++attempt) {
    const std::string aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    // A second name for the same file: link(2) never replaces a file already there, and the
    // old file stays at the target should the save that follows fail.
    if (::link(target.c_str(), aside.c_str()) == 0) {
      return aside;
    }
    if (errno == EEXIST) {
      continue;
    }
    // A file system without hard links: the file moves to its new name instead.
    struct stat taken {};
    if (::lstat(aside.c_str(), &taken) != 0 && errno == ENOENT && RenameFile(target, aside)) {
      return aside;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace dravik
