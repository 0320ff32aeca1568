// Cues on the disk driver: what is asked for is what comes out of the device.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>

#include "tests/sdl/disk_recording.h"

namespace dravik {
namespace {

using namespace std::chrono_literals;

constexpr double kLoud = 0.75;   // the level of short.wav
constexpr double kQuiet = 0.25;  // the level of long.wav
constexpr double kSilence = 0.01;

class CuePlayback : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session_.audio().IsAudible());
    session_.folder().Write("short.wav", SquareWave(kLoud, 100ms));
    session_.folder().Write("long.wav", SquareWave(kQuiet, 1000ms));
    session_.folder().Write("sub/short.wav", SquareWave(kLoud, 100ms));
  }

  DiskSession session_{{DRAVIK_SOUND_SOURCE_DIR}};
};

TEST_F(CuePlayback, ACueIsHeardWholeAndOnce) {
  session_.audio().PlayWave("short.wav");
  session_.Play(400ms);
  const Recording out = session_.Finish();

  // Every sample of the square wave comes through at its level, and only once.
  const std::size_t heard = out.CountAtLeast(kLoud - 0.01);
  EXPECT_NEAR(static_cast<double>(heard), static_cast<double>(Frames(100ms)), 50.0);
  EXPECT_LT(out.PeakFrom(0), kLoud + 0.01);
}

TEST_F(CuePlayback, ANewCueCutsOffTheOneStillSounding) {
  session_.audio().PlayWave("long.wav");
  session_.Play(100ms);
  session_.audio().PlayWave("short.wav");
  session_.Play(400ms);
  const Recording out = session_.Finish();

  // long.wav was heard until short.wav took over, about 100 ms of its 1000 ms ...
  const std::size_t quiet = out.CountAtLeast(kQuiet - 0.01) - out.CountAtLeast(kLoud - 0.01);
  EXPECT_GT(quiet, Frames(50ms));
  EXPECT_LT(quiet, Frames(300ms));
  // ... and short.wav was heard whole, with nothing of long.wav after it.
  EXPECT_NEAR(static_cast<double>(out.CountAtLeast(kLoud - 0.01)),
              static_cast<double>(Frames(100ms)), 50.0);
  EXPECT_EQ(out.LastAtLeast(kSilence), out.LastAtLeast(kLoud - 0.01));
}

TEST_F(CuePlayback, ACueStaysPlayableWhenItsFileGoesAway) {
  session_.audio().PlayWave("short.wav");
  session_.Play(200ms);
  std::filesystem::remove(session_.folder().path() / "short.wav");
  const std::size_t second = session_.Mark();
  session_.audio().PlayWave("short.wav");
  session_.Play(300ms);
  const Recording out = session_.Finish();

  EXPECT_GT(out.CountAtLeast(kLoud - 0.01, second), Frames(90ms));
}

// The beep that answers a file that cannot be played: soft, short, and not the file's sound.
void ExpectDefaultSound(const Recording& out) {
  EXPECT_GT(out.PeakFrom(0), 0.1);
  EXPECT_LT(out.PeakFrom(0), 0.5);
  const std::size_t heard = out.CountAtLeast(kSilence);
  EXPECT_GT(heard, Frames(50ms));
  EXPECT_LT(heard, Frames(200ms));
}

TEST_F(CuePlayback, AMissingFilePlaysTheDefaultSound) {
  session_.audio().PlayWave("Missing.wav");
  session_.Play(400ms);
  ExpectDefaultSound(session_.Finish());
}

TEST_F(CuePlayback, AFileThatIsNoWavePlaysTheDefaultSound) {
  session_.folder().Write("Broken.wav", {'R', 'I', 'F', 'F', 0, 0});
  session_.audio().PlayWave("Broken.wav");
  session_.Play(400ms);
  ExpectDefaultSound(session_.Finish());
}

class RefusedCueName : public CuePlayback, public ::testing::WithParamInterface<std::string> {};

TEST_P(RefusedCueName, IsNotLookedUpAndPlaysTheDefaultSound) {
  // Each of these names reaches an existing short.wav from the search folder.
  std::string name = GetParam();
  const std::string self = session_.folder().path().filename().string();
  if (name.find("SELF") != std::string::npos) {
    name.replace(name.find("SELF"), 4, self);
  }
  if (name.find("ABS") != std::string::npos) {
    name.replace(name.find("ABS"), 3, session_.folder().path().string());
  }
  session_.audio().PlayWave(name);
  session_.Play(400ms);
  ExpectDefaultSound(session_.Finish());
}

INSTANTIATE_TEST_SUITE_P(Names, RefusedCueName,
                         ::testing::Values("sub/short.wav", "./short.wav", "../SELF/short.wav",
                                           "ABS/short.wav"));

struct OwnCue {
  const char* file;
  double peak;  // of the file itself
  std::chrono::milliseconds length;
};

void PrintTo(const OwnCue& cue, std::ostream* out) {
  *out << cue.file;
}

class OwnCuePlayback : public CuePlayback, public ::testing::WithParamInterface<OwnCue> {};

TEST_P(OwnCuePlayback, ComesOutAtTheLevelOfItsFile) {
  const OwnCue cue = GetParam();
  session_.audio().PlayWave(cue.file);
  session_.Play(cue.length + 150ms);
  const Recording out = session_.Finish();

  EXPECT_NEAR(out.PeakFrom(0), cue.peak, 0.06);
  // Heard for most of its length: the fade-out falls below the threshold at the very end.
  const std::size_t heard = out.CountAtLeast(kSilence);
  EXPECT_GT(heard, Frames(cue.length) / 2);
  EXPECT_LT(heard, Frames(cue.length));
}

INSTANTIATE_TEST_SUITE_P(Cues, OwnCuePlayback,
                         ::testing::Values(OwnCue{"Boom.wav", 0.84, 800ms},
                                           OwnCue{"Pop.wav", 0.66, 150ms},
                                           OwnCue{"Swish.wav", 0.86, 300ms}),
                         [](const auto& param) {
                           return std::filesystem::path(param.param.file).stem().string();
                         });

}  // namespace
}  // namespace dravik
