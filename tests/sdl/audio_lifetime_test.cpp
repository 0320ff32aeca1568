// The audio device as part of the process: what opening it must leave alone.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_audio.h"
#include "tests/sdl/scratch_folder.h"

namespace dravik {
namespace {

void RaiseWithAudioOpen(int signal) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  SdlAudio audio;
  std::raise(signal);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::exit(0);  // only reached when the signal was swallowed
}

TEST(AudioLifetime, TheSystemCanStillEndTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RaiseWithAudioOpen(SIGTERM), ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EXIT(RaiseWithAudioOpen(SIGINT), ::testing::KilledBySignal(SIGINT), "");
}

TEST(AudioLifetime, TheDeviceOpensAgainAfterClosing) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  for (int round = 0; round < 2; ++round) {
    SdlAudio audio;
    EXPECT_TRUE(audio.IsAudible()) << "round " << round;
  }
}

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Without a soundfont the game goes on silent, and says why on stderr, once.
TEST(AudioLifetime, SaysOnceOnStderrWhenNoSoundFontIsFound) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  ScratchFolder folder;
  folder.Write("fonts/a.sf3", {0});
  struct Case {
    const char* name;
    const char* sdlSetting;
    std::filesystem::path searched;
    std::size_t notices;
  };
  const Case cases[] = {
      {"nothing anywhere", nullptr, folder.path() / "none", 1},
      {"a font in a searched folder", nullptr, folder.path() / "fonts", 0},
      {"SDL_SOUNDFONTS names one", "/opt/some.sf2", folder.path() / "none", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.sdlSetting) {
      setenv("SDL_SOUNDFONTS", c.sdlSetting, 1);
    } else {
      unsetenv("SDL_SOUNDFONTS");
    }
    ::testing::internal::CaptureStderr();
    {
      SdlAudioOptions options;
      options.soundFonts = SoundFontPlaces{{}, {c.searched}};
      SdlAudio audio(options);
      EXPECT_TRUE(audio.IsAudible());
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(CountOf(said, "no General MIDI soundfont"), c.notices) << said;
  }
  unsetenv("SDL_SOUNDFONTS");
}

// The font SDL_SOUNDFONTS names is the one the music is made with, though opening the mixer
// forgets any soundfont list set before it.
TEST(AudioLifetime, TheSoundFontThatSdlSoundFontsNamesIsUsed) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  ScratchFolder folder;
  folder.Write("fonts/chosen.sf2", {0});
  folder.Write("searched/other.sf2", {0});
  const std::string chosen = (folder.path() / "fonts" / "chosen.sf2").string();
  setenv("SDL_SOUNDFONTS", chosen.c_str(), 1);
  {
    SdlAudioOptions options;
    options.soundFonts = SoundFontPlaces{{}, {folder.path() / "searched"}};
    SdlAudio audio(options);
    ASSERT_TRUE(audio.IsAudible());
    ASSERT_NE(Mix_GetSoundFonts(), nullptr);
    EXPECT_EQ(std::string(Mix_GetSoundFonts()), chosen);
  }
  unsetenv("SDL_SOUNDFONTS");
}

// A device that is open only while sound can play: closed at the start (Sound and Music
// start off), open while cues are expected or the music is open, and closed again after.
TEST(AudioLifetime, TheDeviceIsOpenOnlyWhileSoundCanPlay) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  ScratchFolder folder;
  folder.Write("tune.mid", {'M', 'T', 'h', 'd'});
  SdlAudioOptions options;
  options.soundFolders = {folder.path()};
  options.device = DeviceUse::WhileSoundCanPlay;
  SdlAudio audio(options);
  const auto deviceOpen = [] {
    return SDL_WasInit(SDL_INIT_AUDIO) != 0 && Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
  };
  EXPECT_FALSE(deviceOpen()) << "at the start";
  audio.ExpectCues(true);
  EXPECT_TRUE(deviceOpen()) << "with cues expected";
  audio.ExpectCues(false);
  EXPECT_FALSE(deviceOpen()) << "once cues are off";
  EXPECT_EQ(audio.SendMusicCommand("open tune.mid alias music"), 0);
  EXPECT_TRUE(deviceOpen()) << "with the music open";
  audio.ExpectCues(true);
  audio.ExpectCues(false);
  EXPECT_TRUE(deviceOpen()) << "cues off, the music still open";
  EXPECT_EQ(audio.SendMusicCommand("close music"), 0);
  EXPECT_FALSE(deviceOpen()) << "with the music closed";
  audio.PlayWave("Pop.wav");  // a cue nobody said would come still plays
  EXPECT_TRUE(deviceOpen()) << "for a cue";
}

}  // namespace
}  // namespace dravik
