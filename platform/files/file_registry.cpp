#include "platform/files/file_registry.h"

#include <algorithm>
#include <ctime>
#include <iostream>
#include <utility>

#include "platform/files/regedit_format.h"

namespace dravik {

namespace {

constexpr std::string_view kLocalMachineName = "HKEY_LOCAL_MACHINE";
constexpr std::string_view kLeftAlone =
    "; the game starts with its defaults and leaves it as it is";

}  // namespace

void ReportOnStandardError(const std::string& message) {
  std::cerr << "dravik: " << message << '\n';
}

FileRegistry::FileRegistry(FileSystemPort& files, std::optional<std::filesystem::path> file,
                           SettingsReport report)
    : files_(files), file_(std::move(file)), report_(std::move(report)) {}

FileRegistry::~FileRegistry() {
  Flush();
}

std::optional<RegistryKey> FileRegistry::OpenKey(RegistryKey parent, std::string_view subkey) {
  const std::optional<std::string> path = SubkeyPath(parent, subkey);
  if (!path) {
    return std::nullopt;
  }
  const RegeditKey* key = FindKey(document_, *path);
  if (key == nullptr) {
    return std::nullopt;
  }
  return AddHandle(key->path);
}

std::optional<RegistryKey> FileRegistry::CreateKey(RegistryKey parent, std::string_view subkey) {
  const std::optional<std::string> path = SubkeyPath(parent, subkey);
  if (!path) {
    return std::nullopt;
  }
  const std::size_t known = document_.keys.size();
  std::string made = AddKey(document_, *path).path;
  // A key made here (with any parent made for it) must reach the file even if it never
  // gets a value, as a created key outlives the program.
  for (std::size_t i = known; i < document_.keys.size(); ++i) {
    MarkChanged(document_.keys[i].path);
  }
  return AddHandle(std::move(made));
}

std::optional<std::size_t> FileRegistry::QueryValue(RegistryKey key, std::string_view name,
                                                    std::span<std::uint8_t> buffer) {
  const std::optional<std::string> path = PathOf(key);
  if (!path) {
    return std::nullopt;
  }
  const RegeditKey* found = FindKey(document_, *path);
  const RegeditValue* value = found == nullptr ? nullptr : FindValue(*found, name);
  // A value too large for the buffer is not cut to fit: the caller's record stays as it was.
  if (value == nullptr || value->data.size() > buffer.size()) {
    return std::nullopt;
  }
  std::copy(value->data.begin(), value->data.end(), buffer.begin());
  return value->data.size();
}

bool FileRegistry::SetValue(RegistryKey key, std::string_view name,
                            std::span<const std::uint8_t> data) {
  const std::optional<std::string> path = PathOf(key);
  if (!path || !IsValidValueName(name)) {
    return false;
  }
  PutValue(AddKey(document_, *path), name, data);
  MarkChanged(*path);
  return true;
}

void FileRegistry::CloseKey(RegistryKey key) {
  std::string path;
  if (key == kLocalMachine) {
    path = kLocalMachineName;  // the root is never opened, so closing it releases nothing
  } else if (auto handle = handles_.find(key); handle != handles_.end()) {
    path = std::move(handle->second);
    handles_.erase(handle);
  } else {
    return;
  }
  if (IsChanged(path)) {
    Flush();  // a failed write keeps the changes, for the next flush to try again
  }
}

bool FileRegistry::Flush() {
  if (changedKeys_.empty()) {
    return true;
  }
  if (!file_) {
    return false;
  }
  try {
    if (keepAside_ && !KeepUnreadableFileAside()) {
      return false;
    }
    if (!files_.ReplaceFileAtomically(target_, WriteRegedit(document_))) {
      return false;
    }
  } catch (...) {
    return false;  // out of memory: the old file is untouched
  }
  changedKeys_.clear();
  return true;
}

bool FileRegistry::Load() {
  if (!loaded_) {
    loaded_ = true;
    if (file_) {
      try {
        TakeContents(files_.ReadSettingsFile(*file_, kMaxSettingsFileBytes));
      } catch (const std::bad_alloc&) {
        usable_ = false;
        document_ = {};
        report_(file_->string() + " is too large to read" + std::string(kLeftAlone));
      }
    }
  }
  return usable_;
}

// A file that is there but cannot be read is never written over: its scores would be lost
// for the defaults of this run.
void FileRegistry::TakeContents(FileContents contents) {
  target_ = std::move(contents.target);
  if (contents.outcome == ReadOutcome::kFailed) {
    report_(target_.string() + " " + contents.problem + std::string(kLeftAlone));
    return;
  }
  ParsedRegedit parsed = ReadRegedit(contents.bytes);
  if (parsed.reading == RegeditReading::kTooLarge) {
    report_(target_.string() + " holds far more keys than settings ever do" +
            std::string(kLeftAlone));
    return;
  }
  usable_ = true;
  keepAside_ = parsed.reading == RegeditReading::kUnrecognised;
  document_ = std::move(parsed.document);
}

// Before a new file takes the place of one the game could make nothing of, the old one gets
// a name of its own: whatever it held is still there for the player.
bool FileRegistry::KeepUnreadableFileAside() {
  if (!files_.Exists(target_)) {
    keepAside_ = false;  // gone since it was read: nothing left to keep
    return true;
  }
  const std::optional<std::filesystem::path> aside = files_.KeepAside(target_, std::time(nullptr));
  if (!aside) {
    if (!asideFailureReported_) {
      report_(target_.string() +
              " holds nothing the game can read and cannot be kept under another name; the "
              "settings of this run are not saved");
      asideFailureReported_ = true;
    }
    return false;
  }
  report_(target_.string() + " held nothing the game could read; it is kept as " + aside->string());
  keepAside_ = false;
  return true;
}

std::optional<std::string> FileRegistry::PathOf(RegistryKey key) {
  if (key == kLocalMachine) {
    return Load() ? std::optional<std::string>(kLocalMachineName) : std::nullopt;
  }
  const auto handle = handles_.find(key);
  if (handle == handles_.end()) {
    return std::nullopt;
  }
  return handle->second;
}

// The full path of a subkey given relative to an open key: one level or several separated
// by backslashes; an empty subkey names the key itself.
std::optional<std::string> FileRegistry::SubkeyPath(RegistryKey parent, std::string_view subkey) {
  std::optional<std::string> path = PathOf(parent);
  if (!path) {
    return std::nullopt;
  }
  if (!subkey.empty()) {
    *path += kKeySeparator;
    *path += subkey;
  }
  // The parent's path is valid, so this checks each level of the subkey, and that the key is
  // no deeper than the file can hold: a key too deep would be lost at the next reading.
  if (!IsValidKeyPath(*path)) {
    return std::nullopt;
  }
  return path;
}

RegistryKey FileRegistry::AddHandle(std::string path) {
  if (nextHandle_ == kLocalMachine) {
    ++nextHandle_;
  }
  const RegistryKey handle = nextHandle_++;
  handles_.emplace(handle, std::move(path));
  return handle;
}

void FileRegistry::MarkChanged(std::string_view path) {
  if (!IsChanged(path)) {
    changedKeys_.emplace_back(path);
  }
}

bool FileRegistry::IsChanged(std::string_view path) const {
  return std::any_of(changedKeys_.begin(), changedKeys_.end(),
                     [&](const std::string& changed) { return EqualNames(changed, path); });
}

}  // namespace dravik
