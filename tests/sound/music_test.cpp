// The wave files and music command strings, in their order, through a whole run.

#include "sound/music.h"

#include <gtest/gtest.h>

#include "sound/cues.h"
#include "tests/shell/headless_app.h"

namespace dravik {
namespace {

using Lines = std::vector<std::string>;
// Drives the headless app through start, new game, menu switches and shutdown, and checks the
// exact music commands and wave names that reach the fake audio. The fixture stores the music
// setting before creation, and its log is emptied after each look, so the order of steps and looks
// matters. The cue tests read the audio's own list of waves instead, which the log's clearing does
// not empty.
const std::string kKey = "HKLM\\Software\\Tamberlyn\\DRAVIK2";

class MusicThroughARun : public ::testing::Test {
 protected:
  void StartWithMusic(std::uint8_t stored) {
    // Must be stored before HandleCreate, which acts on it at once. The four bytes are a
    // little-endian registry DWORD, so 1 is stored as 1, 0, 0, 0.
    h.platform.registry.Store(kKey, "Music", {stored, 0, 0, 0});
    ASSERT_TRUE(HandleCreate(h.app));
  }
  // What was played and sent since the last look.
  Lines TakeMusic() {
    Lines music = LinesStartingWith(h.log(), {"Music", "PlayWave"});
    // Clearing here makes the next look hold just what happened since; skipping a look would mix
    // two steps.
    h.platform.log.Clear();
    return music;
  }
  HeadlessApp h;
};

TEST_F(MusicThroughARun, FollowsTheSwitchFromStartToShutdown) {
  StartWithMusic(1);
  EXPECT_EQ(TakeMusic(), (Lines{R"(Music "open dravik2.mid alias music" -> 0)",
                                R"(Music "play music notify" -> 0)"}));
  EXPECT_TRUE(h.window().IsChecked(IDM_MUSIC));
  EXPECT_EQ(h.platform.audio.device(), MusicDevice::Playing);

  h.StartGame();  // the log is cleared: look at the audio's own record
  EXPECT_EQ(
      Lines(h.platform.audio.musicCommands().end() - 2, h.platform.audio.musicCommands().end()),
      (Lines{"seek music to start", "play music notify"}));

  HandleCommand(h.app, IDM_MUSIC);
  EXPECT_EQ(TakeMusic(), (Lines{R"(Music "stop music" -> 0)", R"(Music "close music" -> 0)"}));
  EXPECT_FALSE(h.window().IsChecked(IDM_MUSIC));
  EXPECT_EQ(h.platform.audio.device(), MusicDevice::Closed);

  HandleCommand(h.app, IDM_MUSIC);
  EXPECT_EQ(TakeMusic(), (Lines{R"(Music "open dravik2.mid alias music" -> 0)",
                                R"(Music "play music notify" -> 0)"}));
  EXPECT_TRUE(h.window().IsChecked(IDM_MUSIC));

  HandleCommand(h.app, IDM_MUSIC);
  // The result is dropped on purpose: this look removes the stop and close of the switch, leaving
  // those of the shutdown alone in the log.
  TakeMusic();
  HandleDestroy(h.app);
  // Stopped and closed whatever the switch says; with nothing open both simply fail.
  EXPECT_EQ(TakeMusic(), (Lines{R"(Music "stop music" -> 263)", R"(Music "close music" -> 263)"}));
}

TEST_F(MusicThroughARun, WithMusicOffNothingPlaysUntilTheSwitchIsTurnedOn) {
  StartWithMusic(0);
  EXPECT_TRUE(TakeMusic().empty());
  EXPECT_FALSE(h.window().IsChecked(IDM_MUSIC));
  h.StartGame();
  EXPECT_TRUE(h.platform.audio.musicCommands().empty()) << "a new game restarts only music on";
}

TEST_F(MusicThroughARun, ANewGameRewindsAPieceThatHasEnded) {
  StartWithMusic(1);
  h.platform.audio.FinishPiece();
  // Starting a game seeks to the start before it plays, which brings a finished piece back to
  // Playing.
  h.StartGame();
  EXPECT_EQ(h.platform.audio.device(), MusicDevice::Playing);
}

TEST_F(MusicThroughARun, AMissingMusicFileLeavesTheCheckMarkOnAndTheGameSilent) {
  h.platform.audio.musicFileMissing = true;
  StartWithMusic(1);
  // The check mark shows the player's switch and not the state of the device, which stays closed.
  EXPECT_TRUE(h.window().IsChecked(IDM_MUSIC));
  EXPECT_EQ(h.platform.audio.device(), MusicDevice::Closed);
}

struct CueCase {
  Cue cue;
  const char* file;
};

TEST(Cues, PlayTheirWaveOnlyWhileSoundIsOn) {
  const CueCase cases[] = {
      {Cue::Crash, "Boom.wav"}, {Cue::NewRock, "Pop.wav"}, {Cue::RockSwept, "Swish.wav"}};
  for (const CueCase& entry : cases) {
    // Any value but 0 counts as on, negative ones included.
    for (std::int32_t soundOn : {0, 1, 5, -1}) {
      CallLog log;
      HeadlessAudio audio{log};
      PlayCue(SoundSwitches{0, soundOn}, audio, entry.cue);
      const std::vector<std::string> expected =
          soundOn == 0 ? std::vector<std::string>{} : std::vector<std::string>{entry.file};
      EXPECT_EQ(audio.waves(), expected) << entry.file << " with Sound " << soundOn;
    }
  }
}

// The cues of a real game: the first new rock pops on the game's tick 200 and the crash
// booms, or nothing at all with Sound off.
TEST(Cues, AGameIsHeardOnlyWithSoundOn) {
  for (bool soundOn : {false, true}) {
    HeadlessApp h;
    h.Create();
    // Sound is off after this Create, so one toggle turns it on.
    if (soundOn) {
      HandleCommand(h.app, IDM_SOUND);
    }
    h.StartGame();
    h.Ticks(199);
    EXPECT_TRUE(h.platform.audio.waves().empty());
    h.Ticks(1);
    // Played to the crash in the silent case too, so that both cues have had their chance to
    // sound.
    h.PlayUntilCrash();
    const std::vector<std::string> expected =
        soundOn ? std::vector<std::string>{"Pop.wav", "Boom.wav"} : std::vector<std::string>{};
    EXPECT_EQ(h.platform.audio.waves(), expected) << soundOn;
  }
}

TEST(SoundSwitch, TogglesItsCheckMarkAndHoldsZeroOrOne) {
  CallLog log;
  HeadlessWindow window{log};
  // Starts from 5 to show that a nonzero value toggles to 0, and that turning it on again gives 1
  // and not the old 5.
  SoundSwitches switches{0, 5};
  ToggleSound(switches, window);
  EXPECT_EQ(switches.soundOn, 0);
  EXPECT_FALSE(window.IsChecked(IDM_SOUND));
  ToggleSound(switches, window);
  EXPECT_EQ(switches.soundOn, 1);
  EXPECT_TRUE(window.IsChecked(IDM_SOUND));
}

}  // namespace
}  // namespace dravik
