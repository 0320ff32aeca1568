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
                           SettingsReport report, SettingsReport saveFailed)
    : files_(files),
      file_(std::move(file)),
      report_(std::move(report)),
      saveFailed_(std::move(saveFailed)),
      lock_(files, file_, report_) {}

FileRegistry::~FileRegistry() {
  Flush();
}

std::optional<RegistryKey> FileRegistry::OpenKey(RegistryKey parent, std::string_view subkey) {
  std::optional<RegistryKey> opened;
  if (const std::optional<std::string> path = SubkeyPath(parent, subkey)) {
    if (const RegeditKey* key = FindKey(document_, *path)) {
      opened = AddHandle(key->path);
    }
  }
  EndSessionIfIdle();
  return opened;
}

std::optional<RegistryKey> FileRegistry::CreateKey(RegistryKey parent, std::string_view subkey) {
  const std::optional<std::string> path = SubkeyPath(parent, subkey);
  if (!path) {
    // Creating is what a save begins with: a save that cannot even begin keeps nothing.
    if (parent == kLocalMachine && !usable_) {
      ReportSaveFailure(file_ ? target_.string() + " " + problem_
                              : "neither XDG_DATA_HOME nor HOME names a folder to keep them in");
    }
    EndSessionIfIdle();
    return std::nullopt;
  }
  const std::size_t known = document_.keys.size();
  std::string made = AddKey(document_, *path).path;
  changes_.push_back({made, std::nullopt, {}});
  // A key made here (with any parent made for it) must reach the file even if it never
  // gets a value, as a created key outlives the program.
  for (std::size_t i = known; i < document_.keys.size(); ++i) {
    MarkChanged(document_.keys[i].path);
  }
  return AddHandle(std::move(made));
}

std::optional<std::size_t> FileRegistry::QueryValue(RegistryKey key, std::string_view name,
                                                    std::span<std::uint8_t> buffer) {
  std::optional<std::size_t> stored;
  if (const std::optional<std::string> path = PathOf(key)) {
    const RegeditKey* found = FindKey(document_, *path);
    const RegeditValue* value = found == nullptr ? nullptr : FindValue(*found, name);
    // A value too large for the buffer is not cut to fit: the caller's record stays as it was.
    if (value != nullptr && value->data.size() <= buffer.size()) {
      std::copy(value->data.begin(), value->data.end(), buffer.begin());
      stored = value->data.size();
    }
  }
  EndSessionIfIdle();
  return stored;
}

// The file keeps binary values only: what the reader left out of another type is not there.
bool FileRegistry::HasValue(RegistryKey key, std::string_view name) {
  bool has = false;
  if (const std::optional<std::string> path = PathOf(key)) {
    const RegeditKey* found = FindKey(document_, *path);
    has = found != nullptr && FindValue(*found, name) != nullptr;
  }
  EndSessionIfIdle();
  return has;
}

bool FileRegistry::SetValue(RegistryKey key, std::string_view name,
                            std::span<const std::uint8_t> data) {
  const std::optional<std::string> path = PathOf(key);
  const bool set = path && IsValidValueName(name);
  if (set) {
    PutValue(AddKey(document_, *path), name, data);
    changes_.push_back({*path, std::string(name), {data.begin(), data.end()}});
    MarkChanged(*path);
  }
  EndSessionIfIdle();
  return set;
}

bool FileRegistry::CloseKey(RegistryKey key) {
  std::string path;
  if (key == kLocalMachine) {
    path = kLocalMachineName;  // the root is never opened, so closing it releases nothing
  } else if (auto handle = handles_.find(key); handle != handles_.end()) {
    path = std::move(handle->second);
    handles_.erase(handle);
  } else {
    return true;
  }
  bool kept = true;
  if (inSession_ && IsChanged(path)) {
    kept = Write();  // a failed write keeps the changes, for the next flush to try again
  }
  return EndSessionIfIdle() && kept;
}

bool FileRegistry::Flush() {
  if (changedKeys_.empty()) {
    return true;
  }
  if (inSession_) {
    return Write();
  }
  lock_.Begin();
  Read();
  const bool written = Write();
  lock_.End();
  return written;
}

// The first operation while no key is open reads the file as it is now, under the lock.
bool FileRegistry::Load() {
  if (!inSession_) {
    inSession_ = true;
    lock_.Begin();
    Read();
  }
  return usable_;
}

// Once no key is open any more, what was changed has been written and the lock is let go.
// False when that write failed.
bool FileRegistry::EndSessionIfIdle() {
  bool written = true;
  if (inSession_ && handles_.empty()) {
    if (!changedKeys_.empty()) {
      written = Write();
    }
    inSession_ = false;
    lock_.End();
  }
  return written;
}

void FileRegistry::Read() {
  usable_ = false;
  document_ = {};
  if (!file_) {
    return;
  }
  try {
    TakeContents(files_.ReadSettingsFile(*file_, kMaxSettingsFileBytes));
    MakeChangesAgain();
  } catch (const std::bad_alloc&) {
    usable_ = false;
    document_ = {};
    problem_ = "is too large to read";
    if (!readBefore_) {
      report_(file_->string() + " " + problem_ + std::string(kLeftAlone));
    }
  }
  readBefore_ = true;
}

// A file that is there but cannot be read is never written over: its scores would be lost
// for the defaults of this run. What is wrong with it is said at the first reading only.
void FileRegistry::TakeContents(FileContents contents) {
  target_ = std::move(contents.target);
  if (contents.outcome == ReadOutcome::kFailed) {
    problem_ = contents.problem;
    if (!readBefore_) {
      report_(target_.string() + " " + problem_ + std::string(kLeftAlone));
    }
    return;
  }
  ParsedRegedit parsed = ReadRegedit(contents.bytes);
  if (parsed.reading == RegeditReading::kTooLarge) {
    problem_ = "holds far more keys than settings ever do";
    if (!readBefore_) {
      report_(target_.string() + " " + problem_ + std::string(kLeftAlone));
    }
    return;
  }
  usable_ = true;
  leftOut_ = parsed.leftSomethingOut;
  keepAside_ = parsed.reading == RegeditReading::kUnrecognised || leftOut_;
  document_ = std::move(parsed.document);
}

void FileRegistry::MakeChangesAgain() {
  if (!usable_) {
    return;
  }
  for (const Change& change : changes_) {
    RegeditKey& key = AddKey(document_, change.keyPath);
    if (change.valueName) {
      PutValue(key, *change.valueName, change.data);
    }
  }
}

bool FileRegistry::Write() {
  if (!usable_) {
    ReportSaveFailure(file_ ? target_.string() + " " + problem_
                            : "neither XDG_DATA_HOME nor HOME names a folder to keep them in");
    return false;
  }
  try {
    const std::optional<std::string> bytes = Serialised();
    if (!bytes) {
      ReportSaveFailure(target_.string() + " would be larger than the game can read again");
      return false;
    }
    if (keepAside_ && !KeepUnreadableFileAside()) {
      return false;
    }
    const SaveOutcome outcome = files_.ReplaceFileAtomically(target_, *bytes);
    if (!outcome.saved) {
      ReportSaveFailure(target_.string() + ": " + outcome.problem);
      return false;
    }
  } catch (const std::bad_alloc&) {
    ReportSaveFailure(target_.string() + ": not enough memory to write it");
    return false;  // the old file is untouched
  }
  changedKeys_.clear();
  changes_.clear();
  return true;
}

// What the program writes it must read again: a document near the largest file read is
// written without the line breaks that would take it past that size, or not at all.
std::optional<std::string> FileRegistry::Serialised() {
  std::string bytes = WriteRegedit(document_);
  if (bytes.size() > kMaxSettingsFileBytes) {
    bytes = WriteRegedit(document_, RegeditLayout::kCompact);
  }
  // The reader takes no file larger than this, nor one whose keys would cost far more than
  // its size.
  if (bytes.size() > kMaxSettingsFileBytes ||
      HeldBytesOf(document_) > HeldBytesLimit(bytes.size())) {
    return std::nullopt;
  }
  return bytes;
}

// Before a new file takes the place of one the game could not read whole, the old one gets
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
              " holds what the game cannot read and cannot be kept under another name; the "
              "settings of this run are not saved");
      asideFailureReported_ = true;
    }
    ReportSaveFailure(target_.string() + " cannot be kept under another name before a save");
    return false;
  }
  report_(target_.string() +
          (leftOut_ ? " held lines the game could not read; the whole file is kept as "
                    : " held nothing the game could read; it is kept as ") +
          aside->string());
  keepAside_ = false;
  return true;
}

void FileRegistry::ReportSaveFailure(const std::string& why) {
  if (!saveFailureReported_) {
    saveFailureReported_ = true;
    saveFailed_("the scores and settings of this run could not be saved: " + why);
  }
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
