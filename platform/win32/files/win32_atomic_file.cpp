#include "platform/win32/files/win32_atomic_file.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/win32/files/system_words.h"
#include "platform/win32/files/win32_handle.h"

namespace dravik {

namespace {

// Six letters or digits after the target's name make a temporary's name its own.
constexpr std::size_t kRandomLetters = 6;
constexpr int kMostTemporaryNames = 100;

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(L".") : folder;
}

std::wstring TemporaryPrefixOf(const std::filesystem::path& target) {
  return L"." + target.filename().wstring() + L".";
}

// Letters that differ from one try to the next and between copies of the game.
std::wstring RandomLetters(unsigned attempt) {
  static constexpr wchar_t kLetters[] =
      L"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  constexpr unsigned long long kBase = sizeof kLetters / sizeof kLetters[0] - 1;
  unsigned long long seed = ::GetTickCount64() * 6364136223846793005ULL +
                            ::GetCurrentProcessId() * 1442695040888963407ULL +
                            attempt * 0x9e3779b97f4a7c15ULL;
  std::wstring letters;
  for (std::size_t i = 0; i < kRandomLetters; ++i) {
    seed ^= seed >> 29;
    seed *= 0xbf58476d1ce4e5b9ULL;
    letters += kLetters[(seed >> 33) % kBase];
  }
  return letters;
}

// A new file of its own beside the target, written through to the disk; its handle, or an
// invalid one with the system's error.
HANDLE CreateTemporaryBeside(const std::filesystem::path& target, std::filesystem::path& name) {
  for (unsigned attempt = 0; attempt < kMostTemporaryNames; ++attempt) {
    name = FolderOf(target) / (TemporaryPrefixOf(target) + RandomLetters(attempt));
    // CREATE_NEW never reuses a file already there.
    const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
    if (handle != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
      return handle;
    }
  }
  return INVALID_HANDLE_VALUE;
}

bool WriteWhole(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return ::FlushFileBuffers(handle) != 0;
}

// The finished file takes the target's place: ReplaceFileW keeps the target's attributes and
// security; with no target yet, a write-through move puts it there.
bool PutInPlace(const std::filesystem::path& finished, const std::filesystem::path& target) {
  if (::GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES &&
      ::ReplaceFileW(target.c_str(), finished.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr)) {
    return true;
  }
  return ::MoveFileExW(finished.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool IsPlainFile(DWORD attributes) {
  constexpr DWORD kNotAFile =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_REPARSE_POINT;
  return (attributes & kNotAFile) == 0;
}

// ".NAME.XXXXXX": the name of the target it was to replace, or nothing when the name is not
// a temporary's.
std::wstring TargetOfTemporary(std::wstring_view name) {
  const std::size_t tail = kRandomLetters + 1;  // with its dot
  if (name.size() <= tail + 1 || name.front() != L'.' || name[name.size() - tail] != L'.') {
    return {};
  }
  const std::wstring_view letters = name.substr(name.size() - kRandomLetters);
  if (!std::all_of(letters.begin(), letters.end(), [](wchar_t c) {
        return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
      })) {
    return {};
  }
  return std::wstring(name.substr(1, name.size() - tail - 1));
}

// Every plain file in the folder, by name, with its attributes.
template <typename Visit>
void ForEachFile(const std::filesystem::path& folder, Visit visit) {
  WIN32_FIND_DATAW found{};
  const std::filesystem::path pattern = folder / L"*";
  const HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    return;
  }
  do {
    if (IsPlainFile(found.dwFileAttributes)) {
      visit(std::wstring_view(found.cFileName));
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

// A save killed between making its temporary and putting it in place leaves the temporary
// behind; only this program's own names for this target are touched.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
  const std::wstring name = target.filename().wstring();
  std::vector<std::filesystem::path> stale;
  ForEachFile(FolderOf(target), [&](std::wstring_view file) {
    if (TargetOfTemporary(file) == name) {
      stale.push_back(FolderOf(target) / file);
    }
  });
  for (const std::filesystem::path& file : stale) {
    ::DeleteFileW(file.c_str());
  }
}

// What was being done, and the system's reason for it failing.
SaveOutcome Failed(const std::string& step, DWORD error) {
  return {false, error == ERROR_SUCCESS ? step : step + ": " + SystemMessage(error)};
}

}  // namespace

SaveOutcome ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  const std::filesystem::path folder = FolderOf(target);
  std::error_code madeFolder;
  std::filesystem::create_directories(folder, madeFolder);
  if (madeFolder) {
    return {false, "cannot make the folder " + Utf8(folder.c_str()) + ": " + madeFolder.message()};
  }
  RemoveStaleTemporaries(target);
  std::filesystem::path temporary;
  SaveOutcome outcome{true, {}};
  {
    FileHandle handle(CreateTemporaryBeside(target, temporary));
    if (!handle.valid()) {
      const DWORD error = ::GetLastError();
      return Failed("cannot make a new file in " + Utf8(folder.c_str()), error);
    }
    if (!WriteWhole(handle.get(), bytes)) {
      outcome = Failed("cannot write the new file", ::GetLastError());
    }
  }
  if (outcome.saved && !PutInPlace(temporary, target)) {
    outcome = Failed("cannot put the new file in place", ::GetLastError());
  }
  if (!outcome.saved) {
    ::DeleteFileW(temporary.c_str());
  }
  return outcome;
}

std::vector<LeftTemporary> ListLeftTemporaries(const std::filesystem::path& folder) {
  std::vector<LeftTemporary> found;
  ForEachFile(folder, [&](std::wstring_view file) {
    const std::wstring target = TargetOfTemporary(file);
    if (!target.empty()) {
      found.push_back({Utf8(std::wstring(file).c_str()), Utf8(target.c_str())});
    }
  });
  return found;
}

}  // namespace dravik
