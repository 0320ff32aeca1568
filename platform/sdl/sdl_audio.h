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

// When the audio device is open. A device left open mixes silence all the while, waking the
// program a hundred times a second for nothing.
enum class DeviceUse {
  WholeRun,           // from the start to the end
  WhileSoundCanPlay,  // only while cues are expected (ExpectCues) or the music is open
};

struct SdlAudioOptions {
  std::vector<std::filesystem::path> soundFolders;  // empty: DefaultSoundFolders()
  int sampleRate = 44100;
  int bufferFrames = 512;  // about 12 ms at 44100 Hz, which keeps a cue's delay short
  std::optional<SoundFontPlaces> soundFonts = std::nullopt;  // none: DefaultSoundFontPlaces()
  DeviceUse device = DeviceUse::WholeRun;
};

// Error codes of SendMusicCommand; the game ignores them, the tests read them.
enum MusicError : int {
  kMusicUnknownCommand = 1,
  kMusicNotOpen = 2,
  kMusicAlreadyOpen = 3,
  kMusicFileNotFound = 4,
};

// The cues and the music on SDL2_mixer, with MIDI through FluidSynth. Made once at start-up;
// its device is open for the whole run, or only while sound can play (SdlAudioOptions).
// Without a working audio device the program runs in silence: cues do nothing, and the music
// commands still answer and move through the device states as they would with sound.
class SdlAudio final : public AudioPort {
 public:
  explicit SdlAudio(SdlAudioOptions options = {});
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void PlayWave(std::string_view fileName) override;
  int SendMusicCommand(std::string_view command) override;

  // Whether cues can play from now on (the Sound switch). With DeviceUse::WhileSoundCanPlay
  // the device opens for them now, rather than at the first cue, and closes once neither
  // cues nor the music can play.
  void ExpectCues(bool expected);

  // Whether the device is open and sound can be heard.
  bool IsAudible() const { return audible_; }
  // Waits for the music requests sent so far; for tests and measurements.
  MusicState QueryMusicState();
  // Waits until the piece opened last has been rendered and can be heard; for tests and
  // measurements.
  void WaitUntilMusicRendered();

 private:
  int OpenMusic(std::string_view fileName);
  void OpenDevice();
  void CloseDeviceUnlessNeeded();
  void CloseDevice();

  std::vector<std::filesystem::path> folders_;
  SdlAudioOptions options_;
  bool cuesExpected_ = false;
  bool audible_ = false;
  bool musicOpen_ = false;  // the alias exists: the answer to every later command hangs on it
  std::unique_ptr<WaveCache> waves_;
  std::unique_ptr<MusicPlayer> music_;
};

}  // namespace dravik
