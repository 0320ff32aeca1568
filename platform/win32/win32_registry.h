#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/win32/registry_journal.h"
#include "platform/win32/windows_api.h"
#include "ports/registry_port.h"

namespace dravik {

// A save's values set in an open key of the registry.
class KeyValueWriter final : public ValueWriter {
 public:
  explicit KeyValueWriter(HKEY key);
  long Set(std::string_view name, std::span<const std::uint8_t> data) override;
  void Delete(std::string_view name) override;

 private:
  HKEY key_;
};

// The settings in the real registry. The root the program's settings live under is the
// current user's (HKEY_CURRENT_USER\Software\Tamberlyn\DRAVIK2): the per-user form of the key,
// which needs no administrator rights. Values are REG_BINARY of the records' own sizes, the
// same as the Linux settings file holds, so `reg export` writes the same REGEDIT4 values; a
// value of another type is left as it is and never read.
//
// The values set through a key are kept together and reach the registry when it is closed,
// as one save: the journal (registry_journal.h) makes that save whole or absent, whenever the
// program is killed, and reading a key takes in a journal that a cut-off save left.
class Win32Registry final : public RegistryPort {
 public:
  // Told, once, that the results of the run could not be kept, and why.
  using SaveFailure = std::function<void(const std::string& message)>;

  explicit Win32Registry(HKEY root = HKEY_CURRENT_USER, SaveFailure saveFailed = {});
  Win32Registry(const Win32Registry&) = delete;
  Win32Registry& operator=(const Win32Registry&) = delete;
  // Keeps what was set through keys still open.
  ~Win32Registry() override;

  std::optional<RegistryKey> OpenKey(RegistryKey parent, std::string_view subkey) override;
  std::optional<RegistryKey> CreateKey(RegistryKey parent, std::string_view subkey) override;
  std::optional<std::size_t> QueryValue(RegistryKey key, std::string_view name,
                                        std::span<std::uint8_t> buffer) override;
  bool HasValue(RegistryKey key, std::string_view name) override;
  bool SetValue(RegistryKey key, std::string_view name,
                std::span<const std::uint8_t> data) override;
  bool CloseKey(RegistryKey key) override;

 private:
  struct Key {
    HKEY handle = nullptr;
    std::string path;         // from the root, for what is said of a failed save
    bool writable = false;    // made or opened by CreateKey
    ValueChanges values;      // set since it was opened, over a cut-off save's journal
    bool unfinished = false;  // a journal stood in the key when it was opened
  };

  const Key* Find(RegistryKey key) const;
  std::optional<RegistryKey> Reach(RegistryKey parent, std::string_view subkey, bool create);
  bool Commit(Key& key);
  void ReportSaveFailure(const std::string& path, LONG error);

  HKEY root_;
  std::string rootName_;
  SaveFailure saveFailed_;
  bool saveFailureReported_ = false;
  std::map<RegistryKey, Key> open_;
  RegistryKey nextHandle_ = 1;
};

}  // namespace dravik
