#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace dravik {

// Decoded cues by file name, read from disk the first time each is played and kept until the
// audio device closes. Needs an open mixer.
class WaveCache {
 public:
  explicit WaveCache(std::vector<std::filesystem::path> folders);
  ~WaveCache();
  WaveCache(const WaveCache&) = delete;
  WaveCache& operator=(const WaveCache&) = delete;

  // The decoded file, or the default sound when the name is refused, the file is not found or
  // it cannot be decoded.
  Mix_Chunk* ChunkFor(std::string_view fileName);

 private:
  std::vector<std::filesystem::path> folders_;
  Mix_Chunk* defaultSound_ = nullptr;
  // A file that exists but will not decode is remembered as null, so it is not read again;
  // a missing file is not remembered, so it is found once it appears.
  std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
};

}  // namespace dravik
