#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dravik {

// The folder of kept recordings, by file name (no folder part: the store picks the folder).
class RecordingStorePort {
 public:
  virtual ~RecordingStorePort() = default;
  // The names of the recordings kept, sorted.
  virtual std::vector<std::string> List() = 0;
  // The file's bytes; none when it is missing, unreadable, or larger than maxBytes.
  virtual std::optional<std::string> Read(std::string_view name, std::size_t maxBytes) = 0;
  // Replaces the file whole or not at all; false when it could not be written.
  virtual bool Write(std::string_view name, std::string_view bytes) = 0;
  virtual void Remove(std::string_view name) = 0;
};

}  // namespace dravik
