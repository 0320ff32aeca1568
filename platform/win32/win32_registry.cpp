/*
 * Serves settings keys out of the Windows registry, gathering what is set through a key and
 * writing it as one journalled save. Opening or creating a key gives out a small number that
 * stands for an entry in the table of open keys, and each later call looks its entry up there.
 * Reads look first at the values waiting in the entry, then at the registry. Closing a key, or
 * destroying the object, commits what waits; values set directly on the root skip all this and are
 * written at once.
 */
#include "platform/win32/win32_registry.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/files/system_words.h"
#include "platform/win32/files/win32_handle.h"

namespace dravik {

namespace {

// No save of the program's comes near this: a larger value under the journal's name is not
// one of them, and is left alone.
constexpr DWORD kMaxJournalBytes = 1u << 20;

// The copy into a string supplies the terminating NUL that a string_view need not have.
// ERROR_SUCCESS is 0, so the result passes through KeyValueWriter::Set as the "0 means done" that
// Commit tests for.
LONG SetBinary(HKEY key, std::string_view name, std::span<const std::uint8_t> data) {
  return ::RegSetValueExA(key, std::string(name).c_str(), 0, REG_BINARY, data.data(),
                          static_cast<DWORD>(data.size()));
}

// What a save cut off before its end left in the key, if it left anything.
std::optional<ValueChanges> ReadJournal(HKEY key) {
  const std::string name(kJournalValueName);
  DWORD type = REG_NONE;
  DWORD size = 0;
  // Asked without a buffer, the call gives only type and size, so a value of the wrong type or an
  // oversized one is turned down before memory is set aside for it.
  if (::RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_BINARY || size > kMaxJournalBytes) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(size);
  // The type is tested again because the value may have been replaced between the two calls.
  if (::RegQueryValueExA(key, name.c_str(), nullptr, &type, bytes.data(), &size) != ERROR_SUCCESS ||
      type != REG_BINARY) {
    return std::nullopt;
  }
  bytes.resize(size);
  return DecodeJournal(bytes);
}

}  // namespace

KeyValueWriter::KeyValueWriter(HKEY key) : key_(key) {}

long KeyValueWriter::Set(std::string_view name, std::span<const std::uint8_t> data) {
  return SetBinary(key_, name, data);
}

void KeyValueWriter::Delete(std::string_view name) {
  ::RegDeleteValueA(key_, std::string(name).c_str());
}

Win32Registry::Win32Registry(HKEY root, SaveFailure saveFailed)
    : root_(root),
      rootName_(root == HKEY_CURRENT_USER ? "HKEY_CURRENT_USER" : "the registry"),
      saveFailed_(std::move(saveFailed)) {}

Win32Registry::~Win32Registry() {
  // Commits before closing, since the commit writes through the handle. A failure here still calls
  // the save-failure handler, so what that handler uses must outlive this object.
  for (auto& [handle, key] : open_) {
    if (key.writable) {
      Commit(key);
    }
    ::RegCloseKey(key.handle);
  }
}

const Win32Registry::Key* Win32Registry::Find(RegistryKey key) const {
  const auto found = open_.find(key);
  return found == open_.end() ? nullptr : &found->second;
}

std::optional<RegistryKey> Win32Registry::Reach(RegistryKey parent, std::string_view subkey,
                                                bool create) {
  HKEY under = root_;
  std::string path = rootName_;
  // kLocalMachine as parent stands for the root and has no entry in the table; any other parent
  // must still be open. Paths grow from the parent's: "Software" under the default root gives
  // "HKEY_CURRENT_USER\Software".
  if (parent != kLocalMachine) {
    const Key* above = Find(parent);
    if (above == nullptr) {
      return std::nullopt;
    }
    under = above->handle;
    path = above->path;
  }
  path += '\\';
  path += subkey;
  const std::string name(subkey);
  HKEY reached = nullptr;
  const LONG result =
      create ? ::RegCreateKeyExA(under, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_READ | KEY_WRITE, nullptr, &reached, nullptr)
             : ::RegOpenKeyExA(under, name.c_str(), 0, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS,
                               &reached);
  if (result != ERROR_SUCCESS) {
    // Keys are made only by a save: one that cannot be made loses the run's results.
    if (create) {
      ReportSaveFailure(path, result);
    }
    return std::nullopt;
  }
  Key key{reached, std::move(path), create, {}, false};
  // The journal's changes become the key's waiting values, so reads see the cut-off save as if it
  // had finished. Only a key from CreateKey goes on to write them; one from OpenKey just shows
  // them.
  if (std::optional<ValueChanges> unfinished = ReadJournal(reached)) {
    key.values = std::move(*unfinished);
    key.unfinished = true;
  }
  // The program's handles never collide with the root's.
  if (nextHandle_ == kLocalMachine) {
    ++nextHandle_;
  }
  const RegistryKey handle = nextHandle_++;
  open_.emplace(handle, std::move(key));
  return handle;
}

std::optional<RegistryKey> Win32Registry::OpenKey(RegistryKey parent, std::string_view subkey) {
  return Reach(parent, subkey, false);
}

std::optional<RegistryKey> Win32Registry::CreateKey(RegistryKey parent, std::string_view subkey) {
  return Reach(parent, subkey, true);
}

std::optional<std::size_t> Win32Registry::QueryValue(RegistryKey key, std::string_view name,
                                                     std::span<std::uint8_t> buffer) {
  const Key* open = Find(key);
  // Find gives null for the root as well as for an unknown handle; only the root goes on, to be
  // read straight from root_.
  if (open == nullptr && key != kLocalMachine) {
    return std::nullopt;
  }
  if (open != nullptr) {
    if (const auto set = open->values.find(name); set != open->values.end()) {
      // A value is given whole or not at all: 10 waiting bytes asked for with an 8-byte buffer
      // give nothing, as the registry path below does.
      if (set->second.size() > buffer.size()) {
        return std::nullopt;
      }
      std::copy(set->second.begin(), set->second.end(), buffer.begin());
      return set->second.size();
    }
  }
  DWORD size = static_cast<DWORD>(buffer.size());
  DWORD type = REG_NONE;
  // A string's data() is not null even at length 0. Given a null pointer, the call would succeed
  // with just the size, and the copy below would run past an empty buffer.
  std::basic_string<std::uint8_t> scratch(buffer.size(), 0);
  // Read into a copy: a value larger than the buffer leaves the buffer as it was.
  if (::RegQueryValueExA(open != nullptr ? open->handle : root_, std::string(name).c_str(), nullptr,
                         &type, scratch.data(), &size) != ERROR_SUCCESS ||
      type != REG_BINARY) {
    return std::nullopt;
  }
  std::copy_n(scratch.begin(), size, buffer.begin());
  return size;
}

bool Win32Registry::HasValue(RegistryKey key, std::string_view name) {
  const Key* open = Find(key);
  if (open == nullptr && key != kLocalMachine) {
    return false;
  }
  if (open != nullptr && open->values.contains(name)) {
    return true;
  }
  // Any type counts here, so a value can exist and still be refused by QueryValue, which takes
  // REG_BINARY alone.
  return ::RegQueryValueExA(open != nullptr ? open->handle : root_, std::string(name).c_str(),
                            nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool Win32Registry::SetValue(RegistryKey key, std::string_view name,
                             std::span<const std::uint8_t> data) {
  if (key == kLocalMachine) {
    return SetBinary(root_, name, data) == ERROR_SUCCESS;
  }
  const auto found = open_.find(key);
  // The journal's name is refused so that no setting can pass for a journal when the key is next
  // opened.
  if (found == open_.end() || !found->second.writable || name.empty() ||
      name == kJournalValueName) {
    return false;
  }
  // Setting a name again replaces the waiting bytes, including those taken from a journal.
  found->second.values[std::string(name)].assign(data.begin(), data.end());
  return true;
}

bool Win32Registry::CloseKey(RegistryKey key) {
  const auto found = open_.find(key);
  if (found == open_.end()) {
    return true;
  }
  // The key is closed and forgotten even when the commit fails, so false means its waiting values
  // are gone. An unknown handle has nothing to lose and counts as kept.
  const bool kept = !found->second.writable || Commit(found->second);
  ::RegCloseKey(found->second.handle);
  open_.erase(found);
  return kept;
}

bool Win32Registry::Commit(Key& key) {
  // A journal found at opening is passed on even with no values waiting, so that CommitChanges is
  // told of it.
  if (key.values.empty() && !key.unfinished) {
    return true;
  }
  KeyValueWriter writer(key.handle);
  if (const long error = CommitChanges(writer, key.values, key.unfinished); error != 0) {
    ReportSaveFailure(key.path, error);
    return false;
  }
  key.values.clear();
  key.unfinished = false;
  return true;
}

void Win32Registry::ReportSaveFailure(const std::string& path, LONG error) {
  // The flag is set before the call, so several failing keys, or a handler that leads back here,
  // give one message.
  if (!saveFailureReported_ && saveFailed_) {
    saveFailureReported_ = true;
    saveFailed_("the scores and settings of this run could not be saved: " + path + ": " +
                SystemMessage(static_cast<DWORD>(error)));
  }
}

}  // namespace dravik
