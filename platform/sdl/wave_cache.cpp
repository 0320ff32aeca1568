/*
 * Keeps decoded sounds by file name and falls back to one built-in sound, decoded in the
 * constructor. The cache owns the chunks it hands out: callers must not free them or use them
 * after the cache is gone.
 */
#include "platform/sdl/wave_cache.h"

#include <SDL_mixer.h>

#include "platform/sdl/default_sound.h"
#include "platform/sdl/sound_file_lookup.h"

namespace dravik {

WaveCache::WaveCache(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {
  const std::vector<std::uint8_t> wave = MakeDefaultSoundWave();
  // The 1 has SDL_mixer close the memory stream. The chunk holds its own samples, so the local
  // buffer may go afterwards.
  defaultSound_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1);
}

WaveCache::~WaveCache() {
  for (auto& [name, chunk] : chunks_) {
    if (chunk != nullptr) {
      Mix_FreeChunk(chunk);
    }
  }
  if (defaultSound_ != nullptr) {
    Mix_FreeChunk(defaultSound_);
  }
}

Mix_Chunk* WaveCache::ChunkFor(std::string_view fileName) {
  if (auto known = chunks_.find(fileName); known != chunks_.end()) {
    return known->second != nullptr ? known->second : defaultSound_;
  }
  const std::optional<std::filesystem::path> path = FindSoundFile(fileName, folders_);
  if (!path) {
    return defaultSound_;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path->c_str());
  chunks_.emplace(std::string(fileName), chunk);
  return chunk != nullptr ? chunk : defaultSound_;
}

}  // namespace dravik
