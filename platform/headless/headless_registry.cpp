/*
 * Keeps a registry in memory as two maps: handles_ turns an issued handle into a full key path,
 * and keys_ turns a path into named byte values. Operations on a handle resolve it through PathOf
 * first, so a handle is just another name for a path, and several can stand for one key. The calls
 * that take handles log their outcome, while Store, HasKey and Value work on paths and log
 * nothing.
 */
#include "platform/headless/headless_registry.h"

#include <algorithm>

#include "platform/headless/headless_dialog.h"

namespace dravik {

namespace {
constexpr const char* kRootPath = "HKLM";
}

std::string HandleName(RegistryKey key) {
  return key == kLocalMachine ? std::string(kRootPath) : "[" + std::to_string(key) + "]";
}

// The root resolves without an entry in handles_. A closed or never issued handle gives nullopt,
// which the callers turn into a failed call.
std::optional<std::string> HeadlessRegistry::PathOf(RegistryKey key) const {
  if (key == kLocalMachine) {
    return std::string(kRootPath);
  }
  auto found = handles_.find(key);
  if (found == handles_.end()) {
    return std::nullopt;
  }
  return found->second;
}

// Numbers are not reused after CloseKey, so a stale handle cannot come to mean another key: open,
// close and open again gives 1, then 2.
RegistryKey HeadlessRegistry::Issue(const std::string& path) {
  const RegistryKey key = nextHandle_++;
  handles_[key] = path;
  return key;
}

std::optional<RegistryKey> HeadlessRegistry::OpenKey(RegistryKey parent, std::string_view subkey) {
  const std::string call = "OpenKey " + HandleName(parent) + " " + Quoted(subkey);
  auto parentPath = PathOf(parent);
  const std::string path = parentPath ? *parentPath + "\\" + std::string(subkey) : std::string();
  // The path is empty for an unknown parent, but the parent is tested first, so it is not looked
  // up. Names must match exactly, case included.
  if (!parentPath || !keys_.contains(path)) {
    log_->Add(call + " -> missing");
    return std::nullopt;
  }
  const RegistryKey key = Issue(path);
  log_->Add(call + " -> " + HandleName(key));
  return key;
}

std::optional<RegistryKey> HeadlessRegistry::CreateKey(RegistryKey parent,
                                                       std::string_view subkey) {
  const std::string call = "CreateKey " + HandleName(parent) + " " + Quoted(subkey);
  auto parentPath = PathOf(parent);
  if (!parentPath || failCreate) {
    log_->Add(call + " -> failed");
    return std::nullopt;
  }
  const std::string path = *parentPath + "\\" + std::string(subkey);
  // Indexing makes an empty key when there is none and leaves the values of an existing one alone.
  keys_[path];
  const RegistryKey key = Issue(path);
  log_->Add(call + " -> " + HandleName(key));
  return key;
}

std::optional<std::size_t> HeadlessRegistry::QueryValue(RegistryKey key, std::string_view name,
                                                        std::span<std::uint8_t> buffer) {
  const std::string call =
      "QueryValue " + HandleName(key) + " " + Quoted(name) + " " + std::to_string(buffer.size());
  auto path = PathOf(key);
  // A handle can resolve to a path that has no entry in keys_, as the root does at first; at()
  // below would throw for it.
  if (!path || !keys_.contains(*path)) {
    log_->Add(call + " -> failed");
    return std::nullopt;
  }
  const auto& values = keys_.at(*path);
  auto found = values.find(std::string(name));
  if (found == values.end()) {
    log_->Add(call + " -> missing");
    return std::nullopt;
  }
  // A value is copied whole or not at all: 4 bytes fit a buffer of 4, while a buffer of 3 stays
  // untouched.
  if (found->second.size() > buffer.size()) {
    log_->Add(call + " -> too large");
    return std::nullopt;
  }
  std::copy(found->second.begin(), found->second.end(), buffer.begin());
  log_->Add(call + " -> " + std::to_string(found->second.size()));
  return found->second.size();
}

bool HeadlessRegistry::HasValue(RegistryKey key, std::string_view name) {
  const auto path = PathOf(key);
  const bool has = path && Value(*path, std::string(name)).has_value();
  log_->Add("HasValue " + HandleName(key) + " " + Quoted(name) + (has ? " -> yes" : " -> no"));
  return has;
}

bool HeadlessRegistry::SetValue(RegistryKey key, std::string_view name,
                                std::span<const std::uint8_t> data) {
  const std::string call =
      "SetValue " + HandleName(key) + " " + Quoted(name) + " " + std::to_string(data.size());
  auto path = PathOf(key);
  if (!path || failSetValue) {
    log_->Add(call + " -> failed");
    return false;
  }
  keys_[*path][std::string(name)] = std::vector<std::uint8_t>(data.begin(), data.end());
  log_->Add(call);
  return true;
}

bool HeadlessRegistry::CloseKey(RegistryKey key) {
  log_->Add("CloseKey " + HandleName(key));
  // The handle is gone even when failClose makes the call report failure.
  handles_.erase(key);
  return !failClose;
}

void HeadlessRegistry::Store(const std::string& keyPath, const std::string& name,
                             std::vector<std::uint8_t> bytes) {
  // The root is always there; every level below it is a key of its own.
  std::size_t cut = keyPath.find('\\');
  // For "HKLM\Software\X" the backslash at 4 is passed over, the one at 13 makes "HKLM\Software",
  // and the search then ends; the full path gets its key with the value below.
  while (cut != std::string::npos) {
    cut = keyPath.find('\\', cut + 1);
    if (cut != std::string::npos) {
      keys_[keyPath.substr(0, cut)];
    }
  }
  keys_[keyPath][name] = std::move(bytes);
}

bool HeadlessRegistry::HasKey(const std::string& keyPath) const {
  return keys_.contains(keyPath);
}

// Returns a copy, so later writes do not change it; a missing key and a missing value both give
// nullopt.
std::optional<std::vector<std::uint8_t>> HeadlessRegistry::Value(const std::string& keyPath,
                                                                 const std::string& name) const {
  auto key = keys_.find(keyPath);
  if (key == keys_.end()) {
    return std::nullopt;
  }
  auto value = key->second.find(name);
  if (value == key->second.end()) {
    return std::nullopt;
  }
  return value->second;
}

}  // namespace dravik
