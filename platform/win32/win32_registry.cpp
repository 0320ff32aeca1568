/*
 * Gives the program numbered handles for registry keys and keeps the Windows key behind each in
 * open_. OpenKey and CreateKey add entries through Keep, the other calls look them up through Find
 * or directly, and CloseKey or the destructor closes them. Failures come back as an empty result
 * or false, without the Windows error code.
 */
#include "platform/win32/win32_registry.h"

#include <algorithm>
#include <string>

namespace dravik {

Win32Registry::~Win32Registry() {
  for (const auto& [handle, key] : open_) {
    ::RegCloseKey(key);
  }
}

std::optional<HKEY> Win32Registry::Find(RegistryKey key) const {
  // The root is not in open_, so neither CloseKey nor the destructor closes it.
  if (key == kLocalMachine) {
    return root_;
  }
  const auto found = open_.find(key);
  if (found == open_.end()) {
    return std::nullopt;
  }
  return found->second;
}

RegistryKey Win32Registry::Keep(HKEY key) {
  // The program's handles never collide with the root's.
  if (nextHandle_ == kLocalMachine) {
    ++nextHandle_;
  }
  // Numbers count upwards and are not handed out again on closing, so a closed handle finds
  // nothing.
  const RegistryKey handle = nextHandle_++;
  open_.emplace(handle, key);
  return handle;
}

std::optional<RegistryKey> Win32Registry::OpenKey(RegistryKey parent, std::string_view subkey) {
  const std::optional<HKEY> under = Find(parent);
  HKEY opened = nullptr;
  // The parent is tested before it is dereferenced. The key is opened for reading, so SetValue on
  // it returns false.
  if (!under ||
      ::RegOpenKeyExA(*under, std::string(subkey).c_str(), 0,
                      KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS, &opened) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return Keep(opened);
}

// Opens the key if it exists already, with write access either way.
std::optional<RegistryKey> Win32Registry::CreateKey(RegistryKey parent, std::string_view subkey) {
  const std::optional<HKEY> under = Find(parent);
  HKEY created = nullptr;
  if (!under ||
      ::RegCreateKeyExA(*under, std::string(subkey).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &created, nullptr) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return Keep(created);
}

std::optional<std::size_t> Win32Registry::QueryValue(RegistryKey key, std::string_view name,
                                                     std::span<std::uint8_t> buffer) {
  const std::optional<HKEY> open = Find(key);
  if (!open) {
    return std::nullopt;
  }
  // Goes in as the room available and comes back as the value's length: a 10-byte value read into
  // 64 bytes returns 10 and leaves the last 54 alone.
  DWORD size = static_cast<DWORD>(buffer.size());
  std::basic_string<std::uint8_t> scratch(buffer.size(), 0);
  // Read into a copy: a value larger than the buffer leaves the buffer as it was.
  if (::RegQueryValueExA(*open, std::string(name).c_str(), nullptr, nullptr, scratch.data(),
                         &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::copy_n(scratch.begin(), size, buffer.begin());
  return size;
}

bool Win32Registry::SetValue(RegistryKey key, std::string_view name,
                             std::span<const std::uint8_t> data) {
  const std::optional<HKEY> open = Find(key);
  return open && ::RegSetValueExA(*open, std::string(name).c_str(), 0, REG_BINARY, data.data(),
                                  static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

void Win32Registry::CloseKey(RegistryKey key) {
  const auto found = open_.find(key);
  // Unknown handles are ignored. The key is closed before the erase, which would invalidate the
  // iterator.
  if (found != open_.end()) {
    ::RegCloseKey(found->second);
    open_.erase(found);
  }
}

}  // namespace dravik
