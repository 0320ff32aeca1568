#include "platform/win32/files/win32_file_lock.h"

#include <system_error>

#include "platform/win32/files/win32_handle.h"

namespace dravik {

namespace {

constexpr DWORD kChangeByte = 0;
constexpr DWORD kPresenceByte = 1;
// Taken alone by a copy while it asks whether others hold the presence byte: it must let go
// of its own share for the question, and no other copy may ask while that share is gone.
constexpr DWORD kAskingByte = 2;

enum class Wait { kUntilHad, kNot };

bool Lock(HANDLE file, DWORD byte, DWORD flags, Wait wait) {
  OVERLAPPED at{};
  at.Offset = byte;
  if (wait == Wait::kNot) {
    flags |= LOCKFILE_FAIL_IMMEDIATELY;
  }
  return ::LockFileEx(file, flags, 0, 1, 0, &at) != 0;
}

void Unlock(HANDLE file, DWORD byte) {
  OVERLAPPED at{};
  at.Offset = byte;
  ::UnlockFileEx(file, 0, 1, 0, &at);
}

class Win32FileLock final : public FileLock {
 public:
  explicit Win32FileLock(HANDLE file) : file_(file) {}

  bool TryBeginChange() override {
    return Lock(file_.get(), kChangeByte, LOCKFILE_EXCLUSIVE_LOCK, Wait::kNot);
  }
  void EndChange() override { Unlock(file_.get(), kChangeByte); }

  bool HeldElsewhere() override {
    // A handle's own shared lock stands in the way of its exclusive one, so the question is
    // asked with the share let go for a moment; an answer not had counts as another copy.
    if (!Lock(file_.get(), kAskingByte, LOCKFILE_EXCLUSIVE_LOCK, Wait::kUntilHad)) {
      return true;
    }
    Unlock(file_.get(), kPresenceByte);
    const bool alone = Lock(file_.get(), kPresenceByte, LOCKFILE_EXCLUSIVE_LOCK, Wait::kNot);
    if (alone) {
      Unlock(file_.get(), kPresenceByte);
    }
    const bool present = Lock(file_.get(), kPresenceByte, 0, Wait::kUntilHad);
    Unlock(file_.get(), kAskingByte);
    return !alone || !present;
  }

 private:
  FileHandle file_;
};

}  // namespace

std::unique_ptr<FileLock> LockFileBeside(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    return nullptr;
  }
  std::filesystem::path lockFile = file;
  lockFile += L".lock";
  const HANDLE handle = ::CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return nullptr;
  }
  auto lock = std::make_unique<Win32FileLock>(handle);
  // Waits only while another copy asks whether it is alone, which takes a moment.
  if (!Lock(handle, kPresenceByte, 0, Wait::kUntilHad)) {
    return nullptr;
  }
  return lock;
}

}  // namespace dravik
