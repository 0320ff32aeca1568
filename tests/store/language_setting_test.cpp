// The player's language under the program's key: a value of its own, read only when it is a
// language's code.

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "store/settings.h"

namespace dravik {
namespace {

using Bytes = std::vector<std::uint8_t>;
const std::string kKey = "HKLM\\Software\\Tamberlyn\\DRAVIK2";

// Each case starts from a fresh platform, so no value carries over from the case before. An empty
// value counts as a choice and reads as "", while a missing one reads as nothing. Seventeen
// letters are refused for their length alone, since each of them is a letter a code may hold.
TEST(LanguageSetting, IsReadOnlyWhenItIsALanguagesCode) {
  struct Case {
    const char* name;
    std::optional<Bytes> stored;
    std::optional<std::string> read;
  };
  const Case cases[] = {
      {"missing", std::nullopt, std::nullopt},
      {"German", Bytes{'d', 'e'}, "de"},
      {"with a region", Bytes{'p', 't', '_', 'B', 'R'}, "pt_BR"},
      {"the system's", Bytes{}, ""},
      {"not a code", Bytes{'d', 'e', '/', '.'}, std::nullopt},
      {"with a NUL", Bytes{'d', 'e', 0}, std::nullopt},
      {"too long", Bytes(17, 'a'), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessPlatform platform;
    platform.registry.Store(kKey, "Sound", {1, 0, 0, 0});
    // Only a case that has bytes writes the value, which keeps "missing" apart from the empty
    // value.
    if (c.stored) {
      platform.registry.Store(kKey, "Language", *c.stored);
    }
    EXPECT_EQ(LoadLanguage(platform.registry), c.read);
  }
}

TEST(LanguageSetting, IsWrittenBesideTheOtherValuesAndChangesNoneOfThem) {
  HeadlessPlatform platform;
  platform.registry.Store(kKey, "Sound", {5, 0, 0, 0});
  auto before = platform.registry.keys();
  SaveLanguage("pt_BR", platform.registry);
  EXPECT_EQ(platform.registry.Value(kKey, "Language"), (Bytes{'p', 't', '_', 'B', 'R'}));
  // The copy taken before the save gets the one expected change. Comparing the whole maps then
  // also catches a stray key or a changed "Sound".
  before[kKey]["Language"] = {'p', 't', '_', 'B', 'R'};
  EXPECT_EQ(platform.registry.keys(), before);
  // Saving "" has to replace the stored "pt_BR" and still read back as a value.
  SaveLanguage("", platform.registry);
  EXPECT_EQ(LoadLanguage(platform.registry), "");
}

}  // namespace
}  // namespace dravik
