// The audio device as part of the process: what opening it must leave alone.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/sdl/sdl_audio.h"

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

}  // namespace
}  // namespace dravik
