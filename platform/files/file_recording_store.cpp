/*
 * Keeps each recording as one file in a single folder, reached through the file system port. Every
 * name passed in is checked before it is joined to the folder path, so a refused one causes no
 * file access. Write and RemoveAllBut bracket their work with BeginChange and EndChange; Remove
 * takes no lock itself.
 */
#include "platform/files/file_recording_store.h"

#include <algorithm>

namespace dravik {

namespace {

constexpr std::string_view kExtension = ".dvr";

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

}  // namespace

bool IsRecordingFileName(std::string_view name) {
  // A bare ".dvr" is refused here: its 4 characters do not exceed the extension's 4, so the stem
  // below has at least one. A name like "a.b.dvr" fails later, on the dot in its stem.
  if (name.size() <= kExtension.size() || !name.ends_with(kExtension)) {
    return false;
  }
  const std::string_view stem = name.substr(0, name.size() - kExtension.size());
  return std::all_of(stem.begin(), stem.end(), IsNameCharacter);
}

std::filesystem::path RecordingFolderBeside(const std::filesystem::path& settingsFile) {
  return settingsFile.parent_path() / "replays";
}

std::vector<std::string> FileRecordingStore::List() {
  std::vector<std::string> names = files_.ListRegularFiles(folder_);
  std::erase_if(names, [](const std::string& name) { return !IsRecordingFileName(name); });
  // Plain character order: "Z.dvr" comes before "a.dvr".
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> FileRecordingStore::Read(std::string_view name, std::size_t maxBytes) {
  if (!IsRecordingFileName(name)) {
    return std::nullopt;
  }
  FileContents contents = files_.ReadBoundedFile(folder_ / name, maxBytes);
  // An oversized file is refused, not cut: with maxBytes 100, a 500-byte file arrives as 101 bytes
  // and fails the size test.
  if (contents.outcome != ReadOutcome::kRead || contents.bytes.size() > maxBytes) {
    return std::nullopt;
  }
  return std::move(contents.bytes);
}

std::optional<std::string> FileRecordingStore::ReadStart(std::string_view name,
                                                         std::size_t count) {
  if (!IsRecordingFileName(name)) {
    return std::nullopt;
  }
  // The bounded read takes one byte past the bound, and no more.
  FileContents contents = files_.ReadBoundedFile(folder_ / name, count);
  if (contents.outcome != ReadOutcome::kRead) {
    return std::nullopt;
  }
  // With count 16, a longer file arrives as 17 bytes and is cut to 16; the minimum keeps a 5-byte
  // file from being padded with zeros.
  contents.bytes.resize(std::min(contents.bytes.size(), count));
  return std::move(contents.bytes);
}

bool FileRecordingStore::Write(std::string_view name, std::string_view bytes) {
  if (!IsRecordingFileName(name)) {
    return false;
  }
  // The save makes the private folder when it is missing. Under the lock, no other copy's
  // tidying takes its temporary for a leftover.
  BeginChange();
  const bool saved = files_.ReplaceFileAtomically(folder_ / name, bytes).saved;
  EndChange();
  return saved;
}

void FileRecordingStore::Remove(std::string_view name) {
  if (IsRecordingFileName(name)) {
    files_.RemoveFile(folder_ / name);
  }
}

void FileRecordingStore::BeginChange() {
  if (lock_ != nullptr) {
    lock_->Begin();
  }
}

void FileRecordingStore::EndChange() {
  if (lock_ != nullptr) {
    lock_->End();
  }
}

void FileRecordingStore::RemoveAllBut(const std::vector<std::string>& keep) {
  // Without the lock, another copy's write could be under way.
  if (lock_ == nullptr) {
    return;
  }
  BeginChange();
  for (const LeftTemporary& temporary : files_.ListLeftTemporaries(folder_)) {
    // A temporary is judged by the recording it was to become, so those of other files in the
    // folder stay.
    if (IsRecordingFileName(temporary.target)) {
      files_.RemoveFile(folder_ / temporary.name);
    }
  }
  if (!lock_->OtherCopiesMayRun()) {
    // List returns its own vector, so removing files does not disturb the loop.
    for (const std::string& name : List()) {
      if (std::find(keep.begin(), keep.end(), name) == keep.end()) {
        Remove(name);
      }
    }
  }
  EndChange();
}

}  // namespace dravik
