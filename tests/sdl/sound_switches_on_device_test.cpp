// The Sound and Music switches of the game driving the real device (disk driver).
#include <gtest/gtest.h>

#include <chrono>

#include "platform/headless/headless_window.h"
#include "ports/command_ids.h"
#include "sound/cues.h"
#include "sound/music.h"
#include "tests/sdl/disk_recording.h"

namespace dravik {
namespace {

using namespace std::chrono_literals;

class SwitchesOnDevice : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session_.audio().IsAudible()); }
  // The mark once the music player has caught up with every command sent so far, and has
  // rendered the piece it opened.
  std::size_t Settled() {
    session_.audio().WaitUntilMusicRendered();
    session_.audio().QueryMusicState();
    return session_.Mark();
  }

  DiskSession session_{{DRAVIK_SOUND_SOURCE_DIR}};
  CallLog log_;
  HeadlessWindow window_{log_};
  SoundSwitches switches_;
};

TEST_F(SwitchesOnDevice, WithSoundOffNoCueIsHeardAndTurningItOnLetsTheNextOnePlay) {
  PlayCue(switches_, session_.audio(), Cue::Crash);
  PlayCue(switches_, session_.audio(), Cue::RockSwept);
  session_.Play(150ms);
  ToggleSound(switches_, window_);
  const std::size_t on = session_.Mark();
  PlayCue(switches_, session_.audio(), Cue::NewRock);
  session_.Play(250ms);
  const Recording out = session_.Finish();

  EXPECT_TRUE(window_.IsChecked(IDM_SOUND));
  EXPECT_EQ(out.PeakFrom(0, on), 0.0);
  EXPECT_GT(out.PeakFrom(on), 0.5);  // Pop.wav
}

TEST_F(SwitchesOnDevice, MusicFollowsItsSwitchAndStopsAtOnce) {
  ToggleMusic(switches_, session_.audio(), window_);  // on: the piece starts
  const std::size_t started = Settled();
  session_.Play(250ms);
  ToggleMusic(switches_, session_.audio(), window_);  // off: stopped and closed
  const std::size_t stopped = Settled();
  session_.Play(200ms);
  StopMusic(session_.audio());  // as at exit with Music off: both commands simply fail
  EXPECT_EQ(session_.audio().QueryMusicState(), MusicState::Closed);
  const Recording out = session_.Finish();

  EXPECT_FALSE(window_.IsChecked(IDM_MUSIC));
  EXPECT_GT(out.PeakFrom(started, stopped), 0.05);
  EXPECT_LT(out.PeakFrom(stopped + Frames(30ms)), 0.005);
}

TEST_F(SwitchesOnDevice, ANewGameRewindsThePieceWhileItPlays) {
  switches_.musicOn = 1;
  StartMusic(session_.audio());
  Settled();
  session_.Play(150ms);
  RestartMusic(session_.audio());
  const std::size_t restarted = Settled();
  session_.Play(200ms);
  EXPECT_EQ(session_.audio().QueryMusicState(), MusicState::Playing);
  const Recording out = session_.Finish();

  EXPECT_GT(out.PeakFrom(restarted), 0.05);
}

}  // namespace
}  // namespace dravik
