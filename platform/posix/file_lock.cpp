#include "platform/posix/file_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/atomic_file.h"
#include "platform/posix/file_descriptor.h"

namespace dravik {

namespace {

// The process's record locks: a process's own locks never stand in its way, so that the
// settings and the recordings of one copy can share one lock file.
constexpr int kSetLock = F_SETLK;
constexpr int kGetLock = F_GETLK;

constexpr off_t kChangeByte = 0;
constexpr off_t kPresenceByte = 1;

struct flock ByteLock(short type, off_t byte) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  return lock;
}

bool Apply(int fd, int command, struct flock lock) {
  while (::fcntl(fd, command, &lock) != 0) {
    if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

class PosixFileLock final : public FileLock {
 public:
  explicit PosixFileLock(int fd) : fd_(fd) {}

  bool TryBeginChange() override {
    return Apply(fd_.get(), kSetLock, ByteLock(F_WRLCK, kChangeByte));
  }
  void EndChange() override { Apply(fd_.get(), kSetLock, ByteLock(F_UNLCK, kChangeByte)); }
  bool HeldElsewhere() override {
    // Asks whether a lock for writing could be had on the byte that every holder reads:
    // a holder's own lock never stands in its way.
    struct flock probe = ByteLock(F_WRLCK, kPresenceByte);
    if (::fcntl(fd_.get(), kGetLock, &probe) != 0) {
      return true;  // not known: as if another copy ran
    }
    return probe.l_type != F_UNLCK;
  }

 private:
  FileDescriptor fd_;
};

}  // namespace

std::unique_ptr<FileLock> LockFileBeside(const std::filesystem::path& file) {
  if (!MakeFolders(file.parent_path())) {
    return nullptr;
  }
  const std::filesystem::path lockFile = file.string() + ".lock";
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    return nullptr;
  }
  auto lock = std::make_unique<PosixFileLock>(fd);
  if (!Apply(fd, kSetLock, ByteLock(F_RDLCK, kPresenceByte))) {
    return nullptr;
  }
  return lock;
}

}  // namespace dravik
