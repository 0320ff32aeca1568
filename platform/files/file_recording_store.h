#pragma once

#include <filesystem>

#include "platform/files/settings_lock.h"
#include "ports/file_system_port.h"
#include "ports/recording_store_port.h"

namespace dravik {

// Recordings as files in one folder (dravik/replays beside the settings file). The folder is
// made, private to the user, on the first write. Only plain names ending in ".dvr" are
// listed, read or written: a name can never reach outside the folder.
class FileRecordingStore : public RecordingStorePort {
 public:
  // Writes and removals go under the lock, where there is one (the settings file's); without
  // one, a save tidies nothing.
  FileRecordingStore(FileSystemPort& files, std::filesystem::path folder,
                     SettingsLock* lock = nullptr)
      : files_(files), folder_(std::move(folder)), lock_(lock) {}

  std::vector<std::string> List() override;
  std::optional<std::string> Read(std::string_view name, std::size_t maxBytes) override;
  std::optional<std::string> ReadStart(std::string_view name, std::size_t count) override;
  bool Write(std::string_view name, std::string_view bytes) override;
  void Remove(std::string_view name) override;
  void BeginChange() override;
  void EndChange() override;
  void RemoveAllBut(const std::vector<std::string>& keep) override;

  const std::filesystem::path& folder() const { return folder_; }

 private:
  FileSystemPort& files_;
  std::filesystem::path folder_;
  SettingsLock* lock_;
};

// dravik/replays beside the settings file.
std::filesystem::path RecordingFolderBeside(const std::filesystem::path& settingsFile);

// A file name the store accepts: letters, digits, '-' and '_', then ".dvr".
bool IsRecordingFileName(std::string_view name);

}  // namespace dravik
