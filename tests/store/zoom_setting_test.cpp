// The window's zoom and the page's vibration under the program's key: values of their own,
// read only at their own size.

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "store/settings.h"

namespace dravik {
namespace {

using Bytes = std::vector<std::uint8_t>;
const std::string kKey = "HKLM\\Software\\Tamberlyn\\DRAVIK2";

TEST(ZoomSetting, IsReadOnlyWhenStoredAsFourBytes) {
  struct Case {
    const char* name;
    // Without a value here nothing is stored; an empty result below means the load found no usable
    // zoom.
    std::optional<Bytes> stored;
    std::optional<std::int32_t> read;
  };
  // The bytes 0x10, 0x01 are 0x110, or 272, so loading does not cut large numbers down. The wrong
  // sizes begin with a plausible 2, which must still be refused.
  const Case cases[] = {
      {"missing", std::nullopt, std::nullopt},          {"three", Bytes{3, 0, 0, 0}, 3},
      {"a large one", Bytes{0x10, 0x01, 0, 0}, 0x110},  {"too short", Bytes{2, 0, 0}, std::nullopt},
      {"too long", Bytes{2, 0, 0, 0, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessPlatform platform;
    // This makes the key exist, so the missing case lacks only the value and not the whole path.
    platform.registry.Store(kKey, "Sound", {1, 0, 0, 0});
    if (c.stored) {
      platform.registry.Store(kKey, "Zoom", *c.stored);
    }
    EXPECT_EQ(LoadZoom(platform.registry), c.read);
  }
}

TEST(ZoomSetting, IsWrittenBesideTheOtherValuesAndChangesNoneOfThem) {
  HeadlessPlatform platform;
  platform.registry.Store(kKey, "Sound", {5, 0, 0, 0});
  auto before = platform.registry.keys();
  SaveZoom(2, platform.registry);
  EXPECT_EQ(platform.registry.Value(kKey, "Zoom"), (Bytes{2, 0, 0, 0}));
  // Adding the one expected value to the earlier snapshot and comparing everything also catches an
  // extra key or a changed neighbour.
  before[kKey]["Zoom"] = {2, 0, 0, 0};
  EXPECT_EQ(platform.registry.keys(), before);
}

// The page's vibration at a crash: off unless the player turned it on, kept the same way.
TEST(VibrateSetting, IsOffUnlessStoredOnAndKeptBesideTheOthers) {
  HeadlessPlatform platform;
  platform.registry.Store(kKey, "Sound", {1, 0, 0, 0});
  EXPECT_FALSE(LoadVibrateAtCrash(platform.registry));
  platform.registry.Store(kKey, "Vibrate", {1, 0, 0});  // not a switch's size
  EXPECT_FALSE(LoadVibrateAtCrash(platform.registry));
  SaveVibrateAtCrash(true, platform.registry);
  EXPECT_EQ(platform.registry.Value(kKey, "Vibrate"), (Bytes{1, 0, 0, 0}));
  EXPECT_TRUE(LoadVibrateAtCrash(platform.registry));
  SaveVibrateAtCrash(false, platform.registry);
  EXPECT_FALSE(LoadVibrateAtCrash(platform.registry));
  EXPECT_EQ(platform.registry.Value(kKey, "Sound"), (Bytes{1, 0, 0, 0}));
}

}  // namespace
}  // namespace dravik
