#include "platform/win32/files/system_words.h"

#include <utility>

#include "platform/win32/files/win32_handle.h"

namespace dravik {
namespace {

// ERROR_DISK_QUOTA_EXCEEDED, which mingw-w64's headers lack.
constexpr DWORD kDiskQuotaExceeded = 1295;

constexpr std::pair<DWORD, SystemReason> kReasons[] = {
    {ERROR_DISK_FULL, SystemReason::kNoSpace},
    {ERROR_HANDLE_DISK_FULL, SystemReason::kNoSpace},
    {kDiskQuotaExceeded, SystemReason::kQuotaExceeded},
    {ERROR_NOT_ENOUGH_QUOTA, SystemReason::kQuotaExceeded},
    {ERROR_ACCESS_DENIED, SystemReason::kPermissionDenied},
    {ERROR_PRIVILEGE_NOT_HELD, SystemReason::kNotPermitted},
    {ERROR_WRITE_PROTECT, SystemReason::kReadOnlyFileSystem},
    {ERROR_FILE_NOT_FOUND, SystemReason::kNotFound},
    {ERROR_PATH_NOT_FOUND, SystemReason::kNotFound},
    {ERROR_DIRECTORY, SystemReason::kNotAFolder},
    {ERROR_FILE_TOO_LARGE, SystemReason::kFileTooLarge},
    {ERROR_TOO_MANY_OPEN_FILES, SystemReason::kTooManyOpenFiles},
    {ERROR_CRC, SystemReason::kInputOutputError},
    {ERROR_READ_FAULT, SystemReason::kInputOutputError},
    {ERROR_WRITE_FAULT, SystemReason::kInputOutputError},
    {ERROR_IO_DEVICE, SystemReason::kInputOutputError},
    {ERROR_REGISTRY_IO_FAILED, SystemReason::kInputOutputError},
    {ERROR_BUSY, SystemReason::kBusy},
    {ERROR_SHARING_VIOLATION, SystemReason::kInUse},
    {ERROR_LOCK_VIOLATION, SystemReason::kInUse},
    {ERROR_FILENAME_EXCED_RANGE, SystemReason::kNameTooLong},
    {ERROR_NOT_ENOUGH_MEMORY, SystemReason::kOutOfMemory},
    {ERROR_OUTOFMEMORY, SystemReason::kOutOfMemory},
    {ERROR_ALREADY_EXISTS, SystemReason::kExists},
    {ERROR_FILE_EXISTS, SystemReason::kExists},
};

// The system's words in one language (0: the user's), or nothing where it has none in it.
std::string MessageIn(DWORD error, DWORD language) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length > 0 ? Utf8(text) : std::string();
  ::LocalFree(text);
  // The system's sentences end in a full stop and a line break; the message is followed by
  // more words, or ends where the caller says.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

}  // namespace

std::optional<SystemReason> ReasonOfWindowsError(DWORD error) {
  for (const auto& [code, reason] : kReasons) {
    if (code == error) {
      return reason;
    }
  }
  return std::nullopt;
}

std::string SystemMessage(DWORD error) {
  std::string message;
  if (ReasonOfWindowsError(error)) {
    message = MessageIn(error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  }
  if (message.empty()) {
    message = MessageIn(error, 0);
  }
  return message.empty() ? "error " + std::to_string(error) : message;
}

std::optional<SystemReason> ReasonOfSystemWords(std::string_view words) {
  for (const auto& [code, reason] : kReasons) {
    if (SystemMessage(code) == words) {
      return reason;
    }
  }
  // The C library's words, which std::filesystem's errors carry, are the English ones.
  return ReasonOfEnglishText(words);
}

}  // namespace dravik
