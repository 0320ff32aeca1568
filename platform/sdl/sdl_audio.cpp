#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <iostream>

#include "platform/sdl/music_player.h"
#include "platform/sdl/sound_file_lookup.h"
#include "platform/sdl/soundfont_choice.h"
#include "platform/sdl/wave_cache.h"
#include "sound/music_command.h"

namespace dravik {
namespace {

constexpr int kCueChannel = 0;  // the one channel for cues: a new cue cuts the last one off

// Set once the mixer is open: opening it sets a soundfont list of its own, which would win
// over SDL_SOUNDFONTS.
void ChooseSynthesiserFont(const SoundFontPlaces& places) {
  const char* sdlSetting = std::getenv("SDL_SOUNDFONTS");
  if (NamesSoundFont(sdlSetting)) {
    Mix_SetSoundFonts(sdlSetting);
  } else if (auto font = ChooseSoundFont(sdlSetting, places)) {
    Mix_SetSoundFonts(font->c_str());
  } else {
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
    : folders_(options.soundFolders.empty() ? DefaultSoundFolders() : options.soundFolders),
      options_(std::move(options)) {
  // SDL would otherwise take over SIGINT and SIGTERM and turn them into quit events that
  // nobody here reads: the game would no longer end when the system asks it to.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  music_ = std::make_unique<MusicPlayer>(options_.bufferFrames);
  if (options_.device == DeviceUse::WholeRun) {
    OpenDevice();
  }
}

SdlAudio::~SdlAudio() {
  music_.reset();  // frees the music before the mixer goes
  CloseDevice();
}

// SDL's audio starts with the device and ends with it: some of its drivers keep a thread
// that looks for new sound cards several times a second.
void SdlAudio::OpenDevice() {
  if (audible_) {
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return;
  }
  audible_ = OpenMixer(options_);
  if (audible_) {
    waves_ = std::make_unique<WaveCache>(folders_);
  } else {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudio::CloseDevice() {
  if (!audible_) {
    return;
  }
  waves_.reset();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audible_ = false;
}

void SdlAudio::CloseDeviceUnlessNeeded() {
  if (options_.device == DeviceUse::WhileSoundCanPlay && !cuesExpected_ && !musicOpen_) {
    music_->Query();  // the music has let go of the mixer
    CloseDevice();
  }
}

void SdlAudio::ExpectCues(bool expected) {
  cuesExpected_ = expected;
  if (expected) {
    OpenDevice();
  } else {
    CloseDeviceUnlessNeeded();
  }
}

void SdlAudio::PlayWave(std::string_view fileName) {
  OpenDevice();  // a cue asked for before anyone said cues would come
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
      CloseDeviceUnlessNeeded();
      break;
    case MusicVerb::Open:
      break;
  }
  return 0;
}

MusicState SdlAudio::QueryMusicState() {
  return music_->Query();
}

void SdlAudio::WaitUntilMusicRendered() {
  music_->WaitUntilRendered();
}

int SdlAudio::OpenMusic(std::string_view fileName) {
  if (musicOpen_) {
    return kMusicAlreadyOpen;
  }
  std::optional<std::filesystem::path> path = FindSoundFile(fileName, folders_);
  if (!path) {
    return kMusicFileNotFound;
  }
  OpenDevice();
  music_->Load(std::move(*path));
  musicOpen_ = true;
  return 0;
}

}  // namespace dravik
