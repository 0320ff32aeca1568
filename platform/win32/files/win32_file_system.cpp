/*
 * Implements the file port on Win32 calls. Both readers follow one path: open, check that the
 * handle is a regular file, read at most one byte past the limit. They differ in which failures
 * they tell apart, and a failed read comes back as a value with its problem in words. Saving,
 * listing left temporaries and locking are handed to free functions, and the class itself keeps no
 * state between calls.
 */
#include "platform/win32/files/win32_file_system.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/files/win32_atomic_file.h"
#include "platform/win32/files/win32_file_lock.h"
#include "platform/win32/files/system_words.h"
#include "platform/win32/files/win32_handle.h"

namespace dravik {

namespace {

// A missing folder gives ERROR_PATH_NOT_FOUND rather than ERROR_FILE_NOT_FOUND; both mean there is
// no file yet.
bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

FileContents Failed(const std::filesystem::path& file, std::string problem) {
  return {ReadOutcome::kFailed, {}, file, std::move(problem)};
}

// Opens for reading without waiting: a pipe or a device is refused once opened, before any
// read could block on it.
HANDLE OpenForReading(const std::filesystem::path& file) {
  return ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// Empty when the handle is a regular file, otherwise what it is instead.
std::string NotAFileProblem(HANDLE handle) {
  // The handle's type is asked first, since the file information below is for handles on a disk.
  if (::GetFileType(handle) == FILE_TYPE_PIPE) {
    return "is a named pipe, not a file";
  }
  if (::GetFileType(handle) != FILE_TYPE_DISK) {
    return "is a device, not a file";
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(handle, &information)) {
    return "cannot be examined (" + SystemMessage(::GetLastError()) + ")";
  }
  if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    return "is a folder, not a file";
  }
  return {};
}

// At most maxBytes + 1 bytes, so that a file too large shows without being read whole.
bool ReadAtMost(HANDLE handle, std::size_t maxBytes, std::string& bytes) {
  char buffer[8192];
  // The loop condition keeps the size asked for at 1 or more, so a read of 0 bytes can only mean
  // the end of the file. With maxBytes 10000 a long file is read as 8192 and then 1809 bytes, and
  // stops at 10001.
  while (bytes.size() <= maxBytes) {
    const DWORD wanted = static_cast<DWORD>(std::min(sizeof buffer, maxBytes + 1 - bytes.size()));
    DWORD got = 0;
    if (!::ReadFile(handle, buffer, wanted, &got, nullptr)) {
      return false;
    }
    if (got == 0) {
      return true;
    }
    bytes.append(buffer, got);
  }
  return true;
}

// Local time to the second, as in ".unreadable-20240305-140709"; two calls within one second give
// the same suffix, which KeepAside settles by numbering.
std::string AsideSuffix(std::time_t now) {
  std::tm local{};
  ::localtime_s(&local, &now);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string(".unreadable-") + stamp;
}

constexpr int kMostAsideNames = 100;

}  // namespace

FileContents Win32FileSystem::ReadSettingsFile(const std::filesystem::path& file,
                                               std::size_t maxBytes) {
  FileHandle handle(OpenForReading(file));
  if (!handle.valid()) {
    // Taken before anything else runs, as later system calls may overwrite the thread's last
    // error.
    const DWORD error = ::GetLastError();
    // Kept apart from kFailed, so that a caller can tell settings never saved from settings that
    // could not be read.
    if (IsMissing(error)) {
      return {ReadOutcome::kMissing, {}, file, {}};
    }
    return Failed(file, "cannot be opened (" + SystemMessage(error) + ")");
  }
  if (std::string problem = NotAFileProblem(handle.get()); !problem.empty()) {
    return Failed(file, std::move(problem));
  }
  std::string bytes;
  if (!ReadAtMost(handle.get(), maxBytes, bytes)) {
    return Failed(file, "cannot be read (" + SystemMessage(::GetLastError()) + ")");
  }
  // Exactly maxBytes is still accepted; only the extra byte shows a file to be too large. The
  // shift gives whole MiB rounded down.
  if (bytes.size() > maxBytes) {
    return Failed(file, "is larger than " + std::to_string(maxBytes >> 20) +
                            " MiB, far too large for settings");
  }
  return {ReadOutcome::kRead, std::move(bytes), file, {}};
}

// A missing file is an ordinary failure here. A file over the limit still comes back as kRead,
// holding maxBytes + 1 bytes, so the caller must compare the size with its limit.
FileContents Win32FileSystem::ReadBoundedFile(const std::filesystem::path& file,
                                              std::size_t maxBytes) {
  FileHandle handle(OpenForReading(file));
  if (!handle.valid()) {
    return Failed(file, SystemMessage(::GetLastError()));
  }
  if (!NotAFileProblem(handle.get()).empty()) {
    return Failed(file, "not a regular file");
  }
  std::string bytes;
  if (!ReadAtMost(handle.get(), maxBytes, bytes)) {
    return Failed(file, SystemMessage(::GetLastError()));
  }
  return {ReadOutcome::kRead, std::move(bytes), file, {}};
}

SaveOutcome Win32FileSystem::ReplaceFileAtomically(const std::filesystem::path& target,
                                                   std::string_view bytes) {
  // The namespace is spelled out because the bare name would find this member and call itself
  // without end.
  return dravik::ReplaceFileAtomically(target, bytes);
}

// Returns the name the old file can now be found under, or nothing when no name could be had.
// After a hard link the target is still there; after a move it is gone.
std::optional<std::filesystem::path> Win32FileSystem::KeepAside(const std::filesystem::path& target,
                                                                std::time_t now) {
  const std::wstring base = target.wstring() + std::filesystem::path(AsideSuffix(now)).wstring();
  for (int attempt = 1; attempt <= kMostAsideNames; ++attempt) {
    // The first try has no number: BASE, then BASE-2, up to BASE-100.
    const std::wstring aside = attempt == 1 ? base : base + L"-" + std::to_wstring(attempt);
    // A second name for the same file, so that it stays at the target should the save that
    // follows fail; a volume without hard links moves it instead.
    if (::CreateHardLinkW(aside.c_str(), target.c_str(), nullptr)) {
      return std::filesystem::path(aside);
    }
    const DWORD error = ::GetLastError();
    // Only a name already taken is worth another number; other errors go on to the move.
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
      continue;
    }
    // Without MOVEFILE_REPLACE_EXISTING the move fails rather than overwrite an earlier file kept
    // aside.
    if (::MoveFileExW(target.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) {
      return std::filesystem::path(aside);
    }
    return std::nullopt;
  }
  return std::nullopt;
}

// True for folders too; any failure to read the attributes, not just a missing path, counts as
// false.
bool Win32FileSystem::Exists(const std::filesystem::path& path) {
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Gives bare names in UTF-8, without the folder, in the order the system finds them. A folder that
// cannot be searched gives an empty list, the same as one without files.
std::vector<std::string> Win32FileSystem::ListRegularFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  const std::filesystem::path pattern = folder / L"*";
  HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return names;
  }
  // FindFirstFileW has already filled in the first entry, so it is looked at before the next is
  // asked for.
  do {
    constexpr DWORD kNotAFile =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT;
    if ((found.dwFileAttributes & kNotAFile) == 0) {
      names.push_back(Utf8(found.cFileName));
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

// A failed deletion is not reported.
void Win32FileSystem::RemoveFile(const std::filesystem::path& file) {
  ::DeleteFileW(file.c_str());
}

// Null when the lock file cannot be made, opened or locked; otherwise the lock lasts as long as
// the returned object.
std::unique_ptr<FileLock> Win32FileSystem::LockBeside(const std::filesystem::path& file) {
  return LockFileBeside(file);
}

std::vector<LeftTemporary> Win32FileSystem::ListLeftTemporaries(
    const std::filesystem::path& folder) {
  return dravik::ListLeftTemporaries(folder);
}

}  // namespace dravik
