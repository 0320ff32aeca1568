#pragma once

#include <algorithm>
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
  // At most the first `count` bytes of the file, whatever its size; none when it is missing
  // or unreadable. A store that can reads no more of the file than that.
  virtual std::optional<std::string> ReadStart(std::string_view name, std::size_t count) {
    auto whole = Read(name, SIZE_MAX - 1);
    if (whole && whole->size() > count) {
      whole->resize(count);
    }
    return whole;
  }
  // Replaces the file whole or not at all; false when it could not be written.
  virtual bool Write(std::string_view name, std::string_view bytes) = 0;
  virtual void Remove(std::string_view name) = 0;

  // Other copies of the game may share the folder, and the settings kept beside it. From
  // BeginChange to EndChange no other copy changes either; the brackets nest.
  virtual void BeginChange() {}
  virtual void EndChange() {}
  // Inside a change: removes every recording not named in keep, and what writes that were
  // cut off left behind. While another copy runs, whose new recordings no saved table holds
  // yet, only the leftovers go.
  virtual void RemoveAllBut(const std::vector<std::string>& keep) {
    for (const std::string& name : List()) {
      if (std::find(keep.begin(), keep.end(), name) == keep.end()) {
        Remove(name);
      }
    }
  }
};

}  // namespace dravik
