#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/sdl/music_state.h"
#include "platform/sdl/soundfont_choice.h"
#include "ports/audio_port.h"

namespace dravik {

class MusicPlayer;
class WaveCache;

struct SdlAudioOptions {
  std::vector<std::filesystem::path> soundFolders;  // empty: DefaultSoundFolders()
  int sampleRate = 44100;
  int bufferFrames = 512;  // about 12 ms at 44100 Hz, which keeps a cue's delay short
  std::optional<SoundFontPlaces> soundFonts = std::nullopt;  // none: DefaultSoundFontPlaces()
};

// Error codes of SendMusicCommand; the game ignores them, the tests read them.
enum MusicError : int {
  kMusicUnknownCommand = 1,
  kMusicNotOpen = 2,
  kMusicAlreadyOpen = 3,
  kMusicFileNotFound = 4,
};

// The cues and the music on SDL2_mixer, with MIDI through FluidSynth. Open for the whole run:
// made once at start-up, closed when it goes. Without a working audio device the program runs
// in silence: cues do nothing, and the music commands still answer and move through the
// device states as they would with sound.
class SdlAudio final : public AudioPort {
 public:
  explicit SdlAudio(SdlAudioOptions options = {});
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayWave(std::string_view fileName) override;
  int SendMusicCommand(std::string_view command) override;

  bool IsAudible() const { return audible_; }
  // Waits for the music requests sent so far; for tests and measurements.
  MusicState QueryMusicState();

 private:
  int OpenMusic(std::string_view fileName);

  std::vector<std::filesystem::path> folders_;
  bool audioStarted_ = false;
  bool audible_ = false;
  bool musicOpen_ = false;  // the alias exists: the answer to every later command hangs on it
  std::unique_ptr<WaveCache> waves_;
  std::unique_ptr<MusicPlayer> music_;
};

}  // namespace dravik
