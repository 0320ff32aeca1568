#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/regedit_document.h"
#include "platform/files/settings_lock.h"
#include "ports/file_system_port.h"
#include "ports/registry_port.h"

namespace dravik {

// No settings file comes near this; a larger one is not read (and so never written over).
inline constexpr std::size_t kMaxSettingsFileBytes = 16u << 20;  // 16 MiB

// Tells the player, once, about a settings file that was not taken as it stood.
using SettingsReport = std::function<void(const std::string& message)>;

// Writes the message to standard error, after the program's name.
void ReportOnStandardError(const std::string& message);

// The registry kept in one REGEDIT4 text file, which other copies of the game may share. The
// file is read when a key is opened or created while none is open, under the settings lock
// (SettingsLock), which is held until the last handle is closed: from the first open to the
// last close a copy sees the file as it is and changes it alone. Changes are held in memory
// and the whole file is written again, as read at that moment with this copy's changes
// made again on it, when a handle of a changed key is closed, on Flush, and on destruction.
//
// Nothing that stands at the path can stop the game or be lost: what is not a regular file
// of at most 16 MiB (or a link to one of the player's own) is left alone and every open
// fails, so the game keeps its defaults; a file with nothing in it that can be read, or with
// something the reader had to leave out, is kept under another name before a save writes a
// new one. Either is reported once, and so is a save that could not be made.
class FileRegistry final : public RegistryPort {
 public:
  // Without a file every open and create fails: nothing is read and nothing is kept.
  // report tells what was not taken as it stood; saveFailed, that the results of the run
  // could not be kept, and why.
  FileRegistry(FileSystemPort& files, std::optional<std::filesystem::path> file,
               SettingsReport report = ReportOnStandardError,
               SettingsReport saveFailed = ReportOnStandardError);
  ~FileRegistry() override;
  FileRegistry(const FileRegistry&) = delete;
  FileRegistry& operator=(const FileRegistry&) = delete;

  std::optional<RegistryKey> OpenKey(RegistryKey parent, std::string_view subkey) override;
  std::optional<RegistryKey> CreateKey(RegistryKey parent, std::string_view subkey) override;
  std::optional<std::size_t> QueryValue(RegistryKey key, std::string_view name,
                                        std::span<std::uint8_t> buffer) override;
  bool HasValue(RegistryKey key, std::string_view name) override;
  bool SetValue(RegistryKey key, std::string_view name,
                std::span<const std::uint8_t> data) override;
  bool CloseKey(RegistryKey key) override;

  // Writes the file now if anything changed since it was last written. False when that
  // failed; the file then holds what it held before, and a later flush tries again.
  bool Flush();

  // The lock of the settings file, which the recordings beside it share.
  SettingsLock& lock() { return lock_; }

 private:
  // A change of this copy, to be made again on the file as it is read at the next save.
  struct Change {
    std::string keyPath;
    std::optional<std::string> valueName;  // none: the key was created
    std::vector<std::uint8_t> data;
  };

  bool Load();
  bool EndSessionIfIdle();
  void Read();
  void TakeContents(FileContents contents);
  void MakeChangesAgain();
  bool Write();
  std::optional<std::string> Serialised();
  bool KeepUnreadableFileAside();
  void ReportSaveFailure(const std::string& why);
  std::optional<std::string> PathOf(RegistryKey key);
  std::optional<std::string> SubkeyPath(RegistryKey parent, std::string_view subkey);
  RegistryKey AddHandle(std::string path);
  void MarkChanged(std::string_view path);
  bool IsChanged(std::string_view path) const;

  FileSystemPort& files_;
  std::optional<std::filesystem::path> file_;
  std::filesystem::path target_;  // where a save goes: the file, or the file its link leads to
  SettingsReport report_;
  SettingsReport saveFailed_;
  SettingsLock lock_;
  bool inSession_ = false;  // a key is open, or was opened, since the file was last read
  bool readBefore_ = false;
  bool usable_ = false;     // there is a file, and whatever stood there was read
  bool keepAside_ = false;  // what stood there could not be read whole: keep it before saving
  bool leftOut_ = false;    // ... because the reader left part of it out
  std::string problem_;     // why a file that stands there is not usable
  bool asideFailureReported_ = false;
  bool saveFailureReported_ = false;
  std::vector<Change> changes_;  // since the file was last written
  RegeditDocument document_;
  std::vector<std::string> changedKeys_;        // paths of keys changed since the last write
  std::map<RegistryKey, std::string> handles_;  // open handle -> full path of its key
  RegistryKey nextHandle_ = 1;
};

}  // namespace dravik
