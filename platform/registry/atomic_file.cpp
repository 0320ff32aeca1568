#include "platform/registry/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace dravik {

namespace {

constexpr mode_t kPrivateFolderMode = 0700;

// Closes the descriptor when the scope ends, whatever way it ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now, so that a failed close (a late write error) can be seen.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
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

// Some file systems cannot sync a folder and say so with EINVAL; the rename stands there.
bool SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) {
    return false;
  }
  return ::fsync(fd.get()) == 0 || errno == EINVAL;
}

// A new file with a name of its own beside the target, readable by the user alone; its
// descriptor, or -1.
int CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& name) {
  const std::string pattern =
      (FolderOf(target) / ("." + target.filename().string() + ".XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkstemp makes the file with mode 0600 and O_EXCL, so no other file is ever reused.
  const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  name = buffer.data();
  return fd;
}

}  // namespace

bool RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

FileContents ReadWholeFile(const std::filesystem::path& file) {
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) {
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    return {missing ? ReadOutcome::kMissing : ReadOutcome::kFailed, {}};
  }
  FileContents contents{ReadOutcome::kRead, {}};
  char buffer[8192];
  while (true) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got == 0) {
      return contents;
    }
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return {ReadOutcome::kFailed, {}};
    }
    contents.bytes.append(buffer, static_cast<std::size_t>(got));
  }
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

bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           const RenameStep& rename) {
  const std::filesystem::path folder = FolderOf(target);
  if (!MakeFolders(folder)) {
    return false;
  }
  std::filesystem::path temporary;
  FileDescriptor fd(CreateTemporaryBeside(target, temporary));
  if (!fd.valid()) {
    return false;
  }
  const bool written = WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
  const bool closed = fd.Close();
  if (!written || !closed || !rename(temporary, target)) {
    ::unlink(temporary.c_str());
    return false;
  }
  return SyncFolder(folder);
}

}  // namespace dravik
