#pragma once

#include <map>

#include "platform/win32/windows_api.h"
#include "ports/registry_port.h"

namespace dravik {

// The settings in the real registry. The root the program's settings live under is the
// current user's (HKEY_CURRENT_USER\Software\Tamberlyn\DRAVIK2): the per-user form of the key,
// which needs no administrator rights. Values are REG_BINARY of the records' own sizes, the
// same as the Linux settings file holds, so `reg export` writes the same REGEDIT4 values.
class Win32Registry final : public RegistryPort {
 public:
  explicit Win32Registry(HKEY root = HKEY_CURRENT_USER) : root_(root) {}
  Win32Registry(const Win32Registry&) = delete;
  Win32Registry& operator=(const Win32Registry&) = delete;
  ~Win32Registry() override;

  std::optional<RegistryKey> OpenKey(RegistryKey parent, std::string_view subkey) override;
  std::optional<RegistryKey> CreateKey(RegistryKey parent, std::string_view subkey) override;
  std::optional<std::size_t> QueryValue(RegistryKey key, std::string_view name,
                                        std::span<std::uint8_t> buffer) override;
  bool SetValue(RegistryKey key, std::string_view name,
                std::span<const std::uint8_t> data) override;
  void CloseKey(RegistryKey key) override;

 private:
  std::optional<HKEY> Find(RegistryKey key) const;
  RegistryKey Keep(HKEY key);

  HKEY root_;
  std::map<RegistryKey, HKEY> open_;
  RegistryKey nextHandle_ = 1;
};

}  // namespace dravik
