#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/call_log.h"
#include "ports/registry_port.h"

namespace dravik {

// Registry keys and binary values in memory. Keys are named by their full path from the
// root, "HKLM\Software\Tamberlyn\DRAVIK2"; handles are numbered from 1 and logged, so a test
// sees which key each operation went to.
class HeadlessRegistry : public RegistryPort {
 public:
  explicit HeadlessRegistry(CallLog& log) : log_(&log) {}

  std::optional<RegistryKey> OpenKey(RegistryKey parent, std::string_view subkey) override;
  std::optional<RegistryKey> CreateKey(RegistryKey parent, std::string_view subkey) override;
  std::optional<std::size_t> QueryValue(RegistryKey key, std::string_view name,
                                        std::span<std::uint8_t> buffer) override;
  bool HasValue(RegistryKey key, std::string_view name) override;
  bool SetValue(RegistryKey key, std::string_view name,
                std::span<const std::uint8_t> data) override;
  bool CloseKey(RegistryKey key) override;

  bool failCreate = false;    // no key can be made
  bool failSetValue = false;  // no value can be written
  bool failClose = false;     // what was set is not kept when its key is closed

  // Puts a value in place before the program runs, making its key and the keys above it.
  void Store(const std::string& keyPath, const std::string& name, std::vector<std::uint8_t> bytes);
  bool HasKey(const std::string& keyPath) const;
  std::optional<std::vector<std::uint8_t>> Value(const std::string& keyPath,
                                                 const std::string& name) const;
  // Every key with every value, for comparing a whole store before and after.
  const std::map<std::string, std::map<std::string, std::vector<std::uint8_t>>>& keys() const {
    return keys_;
  }
  std::size_t openHandles() const { return handles_.size(); }

 private:
  std::optional<std::string> PathOf(RegistryKey key) const;
  RegistryKey Issue(const std::string& path);

  CallLog* log_;
  std::map<std::string, std::map<std::string, std::vector<std::uint8_t>>> keys_;
  std::map<RegistryKey, std::string> handles_;
  RegistryKey nextHandle_ = 1;
};

// How a key handle reads in the log: "HKLM" for the root, "[n]" for an opened key.
std::string HandleName(RegistryKey key);

}  // namespace dravik
