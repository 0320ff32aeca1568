/*
 * Keeps recordings in a map from name to bytes, so they are listed in name order and vanish with
 * the store; any name is accepted.
 */
#include "platform/files/memory_recording_store.h"

namespace dravik {

std::vector<std::string> MemoryRecordingStore::List() {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) {
    names.push_back(name);
  }
  return names;
}

std::optional<std::string> MemoryRecordingStore::Read(std::string_view name, std::size_t maxBytes) {
  const auto found = files.find(name);
  // A recording over the limit gives nothing and leaves bytesRead unchanged.
  if (found == files.end() || found->second.size() > maxBytes) {
    return std::nullopt;
  }
  bytesRead += found->second.size();
  return found->second;
}

std::optional<std::string> MemoryRecordingStore::ReadStart(std::string_view name,
                                                           std::size_t count) {
  const auto found = files.find(name);
  if (found == files.end()) {
    return std::nullopt;
  }
  // substr stops at the end: asking for 10 of 4 bytes gives 4.
  std::string start = found->second.substr(0, count);
  bytesRead += start.size();
  return start;
}

bool MemoryRecordingStore::Write(std::string_view name, std::string_view bytes) {
  if (failWrites) {
    return false;
  }
  // Replaces the bytes already under this name; a failed write leaves them alone.
  files.insert_or_assign(std::string(name), std::string(bytes));
  return true;
}

void MemoryRecordingStore::Remove(std::string_view name) {
  if (const auto found = files.find(name); found != files.end()) {
    files.erase(found);
  }
}

}  // namespace dravik
