#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <iostream>

#include "platform/sdl/music_command.h"
#include "platform/sdl/music_player.h"
#include "platform/sdl/sound_file_lookup.h"
#include "platform/sdl/soundfont_choice.h"
#include "platform/sdl/wave_cache.h"

namespace dravik {
namespace {

constexpr int kCueChannel = 0;  // the one channel for cues: a new cue cuts the last one off

void ChooseSynthesiserFont(const SoundFontPlaces& places) {
  const char* sdlSetting = std::getenv("SDL_SOUNDFONTS");
  if (auto font = ChooseSoundFont(sdlSetting, places)) {
    Mix_SetSoundFonts(font->c_str());
  } else if (!NamesSoundFont(sdlSetting)) {
    std::cerr << MissingSoundFontNotice(places) << std::flush;
  }
}

bool OpenMixer(const SdlAudioOptions& options) {
  // Always 16-bit stereo, which the rendered music is made for: SDL converts for a device of
  // other channels. Only the rate may follow the device.
  if (Mix_OpenAudioDevice(options.sampleRate, AUDIO_S16SYS, 2, options.bufferFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
    return false;
  }
  Mix_AllocateChannels(1);
  ChooseSynthesiserFont(options.soundFonts ? *options.soundFonts : DefaultSoundFontPlaces());
  return true;
}

}  // namespace

SdlAudio::SdlAudio(SdlAudioOptions options)
    : folders_(options.soundFolders.empty() ? DefaultSoundFolders()
                                            : std::move(options.soundFolders)) {
  // SDL would otherwise take over SIGINT and SIGTERM and turn them into quit events that
  // nobody here reads: the game would no longer end when the system asks it to.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  audioStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  audible_ = audioStarted_ && OpenMixer(options);
  if (audible_) {
    waves_ = std::make_unique<WaveCache>(folders_);
  }
  music_ = std::make_unique<MusicPlayer>(audible_, options.bufferFrames);
}

SdlAudio::~SdlAudio() {
  music_.reset();  // frees the music before the mixer goes
  waves_.reset();
  if (audible_) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (audioStarted_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudio::PlayWave(std::string_view fileName) {
  if (!audible_) {
    return;
  }
  if (Mix_Chunk* chunk = waves_->ChunkFor(fileName)) {
    Mix_PlayChannel(kCueChannel, chunk, 0);
  }
}

int SdlAudio::SendMusicCommand(std::string_view command) {
  const std::optional<MusicCommand> parsed = ParseMusicCommand(command);
  if (!parsed) {
    return kMusicUnknownCommand;
  }
  if (parsed->verb == MusicVerb::Open) {
    return OpenMusic(parsed->fileName);
  }
  if (!musicOpen_) {
    return kMusicNotOpen;
  }
  switch (parsed->verb) {
    case MusicVerb::Play:
      music_->Play();
      break;
    case MusicVerb::Seek:
      music_->Rewind();
      break;
    case MusicVerb::Stop:
      music_->Stop();
      break;
    case MusicVerb::Close:
      music_->Release();
      musicOpen_ = false;
      break;
    case MusicVerb::Open:
      break;
  }
  return 0;
}

MusicState SdlAudio::QueryMusicState() {
  return music_->Query();
}

int SdlAudio::OpenMusic(std::string_view fileName) {
  if (musicOpen_) {
    return kMusicAlreadyOpen;
  }
  std::optional<std::filesystem::path> path = FindSoundFile(fileName, folders_);
  if (!path) {
    return kMusicFileNotFound;
  }
  music_->Load(std::move(*path));
  musicOpen_ = true;
  return 0;
}

}  // namespace dravik
