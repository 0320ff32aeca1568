// A switch keeps the value it was stored with until the player toggles it.

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "sound/music.h"
#include "store/settings.h"

namespace dravik {
namespace {

using Bytes = std::vector<std::uint8_t>;
const std::string kKey = "HKLM\\Software\\Tamberlyn\\DRAVIK2";

// The toggles are applied to both switches between the load and the save; the bytes are what each
// must then hold.
struct ToggleCase {
  int toggles;
  Bytes written;
};

TEST(StoredSwitches, AStoredFiveIsWrittenBackAsFiveUnlessToggled) {
  // Any nonzero number counts as on, so one toggle turns 5 into 0. The second gives 1, not 5,
  // because the first overwrote the stored number.
  const ToggleCase cases[] = {{0, {5, 0, 0, 0}}, {1, {0, 0, 0, 0}}, {2, {1, 0, 0, 0}}};
  for (const ToggleCase& toggled : cases) {
    // A new platform for each case keeps the bytes saved by the last one out of the next load.
    HeadlessPlatform platform;
    platform.registry.Store(kKey, "Music", {5, 0, 0, 0});
    platform.registry.Store(kKey, "Sound", {5, 0, 0, 0});
    HighScores scores;
    SoundSwitches switches;
    LoadSettings(scores, switches, platform.registry);
    for (int i = 0; i < toggled.toggles; ++i) {
      ToggleSound(switches, platform.window);
      ToggleMusic(switches, platform.audio, platform.window);
    }
    SaveSettings(scores, switches, platform.registry);
    EXPECT_EQ(platform.registry.Value(kKey, "Music"), toggled.written) << toggled.toggles;
    EXPECT_EQ(platform.registry.Value(kKey, "Sound"), toggled.written) << toggled.toggles;
  }
}

}  // namespace
}  // namespace dravik
