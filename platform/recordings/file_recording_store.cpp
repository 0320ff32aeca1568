/*
 * Keeps recordings as files in one folder, and hands a name to the file system only after
 * IsRecordingFileName has accepted it. List puts what it finds to the same test, so the names it
 * returns are ones that Read, Write and Remove accept. A folder that cannot be opened lists as
 * empty.
 */
#include "platform/recordings/file_recording_store.h"

#include <algorithm>

#include "platform/recordings/recording_file.h"
#include "platform/registry/atomic_file.h"

namespace dravik {

namespace {

constexpr std::string_view kExtension = ".dvr";

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

}  // namespace

bool IsRecordingFileName(std::string_view name) {
  // The name must be longer than the extension, so ".dvr" alone is refused. The stem may hold no
  // dot or slash: "../a.dvr" fails, and no accepted name can point into another folder.
  if (name.size() <= kExtension.size() || !name.ends_with(kExtension)) {
    return false;
  }
  const std::string_view stem = name.substr(0, name.size() - kExtension.size());
  return std::ranges::all_of(stem, IsNameCharacter);
}

std::filesystem::path RecordingFolderBeside(const std::filesystem::path& settingsFile) {
  return settingsFile.parent_path() / "replays";
}

std::vector<std::string> FileRecordingStore::List() {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    const std::string name = entry.path().filename().string();
    if (IsRecordingFileName(name) && entry.is_regular_file(error)) {
      names.push_back(name);
    }
  }
  // Directory iteration promises no order.
  std::ranges::sort(names);
  return names;
}

std::optional<std::string> FileRecordingStore::Read(std::string_view name, std::size_t maxBytes) {
  if (!IsRecordingFileName(name)) {
    return std::nullopt;
  }
  auto bytes = ReadBoundedFile(folder_ / name, maxBytes);
  auto* read = std::get_if<std::string>(&bytes);
  // One byte more than maxBytes is the sign of a file too large, so it is refused here rather than
  // handed on cut short.
  if (read == nullptr || read->size() > maxBytes) {
    return std::nullopt;
  }
  return std::move(*read);
}

bool FileRecordingStore::Write(std::string_view name, std::string_view bytes) {
  // The save makes the private folder when it is missing.
  return IsRecordingFileName(name) && ReplaceFileAtomically(folder_ / name, bytes);
}

void FileRecordingStore::Remove(std::string_view name) {
  if (IsRecordingFileName(name)) {
    std::error_code error;
    std::filesystem::remove(folder_ / name, error);
  }
}

}  // namespace dravik
