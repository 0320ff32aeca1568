// The settings key: its path, its values in their order, sizes and byte layout.

#include "store/settings.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/headless/headless_platform.h"
#include "store/stored_layout.h"

namespace dravik {
namespace {

using Bytes = std::vector<std::uint8_t>;
// The path starts with the hive's name, the form in which the headless registry takes a key. The
// log shows the same path walked one level at a time, each key opened under the handle of the one
// above.
const std::string kKey = "HKLM\\Software\\Tamberlyn\\DRAVIK2";
const char* const kEntryNames[] = {"FirstGame", "SecondGame", "ThirdGame", "FourthGame",
                                   "FifthGame"};

// The registry is handed the log when it is built, so the log must be declared before it. The
// scores and switches start out zeroed, which the first-run test relies on.
class Settings : public ::testing::Test {
 protected:
  CallLog log;
  HeadlessRegistry registry{log};
  HighScores scores;
  SoundSwitches switches;
};

TEST_F(Settings, AFirstRunWritesAllSevenValuesUnderTheNewKey) {
  LoadSettings(scores, switches, registry);
  // A missing first level ends the load: the two lower keys are not tried, and nothing is closed
  // because nothing was opened.
  EXPECT_EQ(log.lines, std::vector<std::string>{R"(OpenKey HKLM "Software" -> missing)"});
  log.Clear();

  SaveSettings(scores, switches, registry);
  // Handle numbers count up as keys are made, and the failed open used none, so they start at 1.
  // The levels are closed innermost first. An entry's 28 bytes are a 20-byte name and two 4-byte
  // numbers.
  const std::vector<std::string> expected = {
      R"(CreateKey HKLM "Software" -> [1])",
      R"(CreateKey [1] "Tamberlyn" -> [2])",
      R"(CreateKey [2] "DRAVIK2" -> [3])",
      R"(SetValue [3] "FirstGame" 28)",
      R"(SetValue [3] "SecondGame" 28)",
      R"(SetValue [3] "ThirdGame" 28)",
      R"(SetValue [3] "FourthGame" 28)",
      R"(SetValue [3] "FifthGame" 28)",
      R"(SetValue [3] "Music" 4)",
      R"(SetValue [3] "Sound" 4)",
      "CloseKey [3]",
      "CloseKey [2]",
      "CloseKey [1]",
  };
  EXPECT_EQ(log.lines, expected);
  for (const char* name : kEntryNames) {
    EXPECT_EQ(registry.Value(kKey, name), Bytes(28, 0)) << name;
  }
  EXPECT_EQ(registry.Value(kKey, "Music"), Bytes(4, 0));
  EXPECT_EQ(registry.Value(kKey, "Sound"), Bytes(4, 0));
  EXPECT_EQ(registry.openHandles(), 0u);
}

TEST_F(Settings, LoadingReadsEachValueWithItsRecordsSizeAndClosesEveryLevel) {
  SaveSettings(scores, switches, registry);
  log.Clear();
  LoadSettings(scores, switches, registry);
  // The numbering goes on at 4 because closed handles are not reused. In each query the first size
  // is the room offered and the second is what was read.
  const std::vector<std::string> expected = {
      R"(OpenKey HKLM "Software" -> [4])",
      R"(OpenKey [4] "Tamberlyn" -> [5])",
      R"(OpenKey [5] "DRAVIK2" -> [6])",
      R"(QueryValue [6] "FirstGame" 28 -> 28)",
      R"(QueryValue [6] "SecondGame" 28 -> 28)",
      R"(QueryValue [6] "ThirdGame" 28 -> 28)",
      R"(QueryValue [6] "FourthGame" 28 -> 28)",
      R"(QueryValue [6] "FifthGame" 28 -> 28)",
      R"(QueryValue [6] "Music" 4 -> 4)",
      R"(QueryValue [6] "Sound" 4 -> 4)",
      "CloseKey [6]",
      "CloseKey [5]",
      "CloseKey [4]",
  };
  EXPECT_EQ(log.lines, expected);
  EXPECT_EQ(registry.openHandles(), 0u);
}

TEST_F(Settings, SaveThenLoadRestoresEveryByte) {
  for (std::size_t i = 0; i < scores.table.size(); ++i) {
    HighScoreEntry& entry = scores.table[i];
    for (std::size_t b = 0; b < entry.name.size(); ++b) {
      // Row 0 holds 0x41 to 0x54 and row 4 holds 0x91 to 0xa4, so no byte value repeats across the
      // rows and a shifted or swapped row would show.
      entry.name[b] = static_cast<char>(0x41 + i * 20 + b);  // no NUL: every byte counts
    }
    // As a C string the name now ends after three characters, yet the 16 bytes behind the NUL must
    // survive too.
    entry.name[3] = '\0';
    // Row 0 checks the sign. Row 1 is 0x010389a4, four different bytes, so a changed byte order
    // would show.
    entry.score = i == 0 ? -7 : static_cast<std::int32_t>(100000 * i + 0x01020304);
    entry.level = static_cast<std::int32_t>(i);
  }
  // Neither number is 0 or 1, so a load or save that reduced a switch to a plain yes or no would
  // fail.
  switches = {5, -1};
  SaveSettings(scores, switches, registry);

  HighScores loaded;
  SoundSwitches loadedSwitches;
  LoadSettings(loaded, loadedSwitches, registry);
  EXPECT_EQ(std::memcmp(&loaded.table, &scores.table, sizeof(scores.table)), 0);
  EXPECT_EQ(loadedSwitches.musicOn, 5);
  EXPECT_EQ(loadedSwitches.soundOn, -1);
}

// The stored form is the record byte for byte, numbers little-endian.
TEST_F(Settings, AStoredEntryIsNameThenScoreThenLevelLittleEndian) {
  // The score starts at byte 20: 0xb6, 0x03 is 0x03b6, or 950. The level follows at byte 24.
  const Bytes ada = {0x41, 0x64, 0x61, 0, 0, 0, 0,    0,    0, 0, 0, 0, 0, 0,
                     0,    0,    0,    0, 0, 0, 0xb6, 0x03, 0, 0, 2, 0, 0, 0};
  registry.Store(kKey, "FirstGame", ada);
  registry.Store(kKey, "Music", {1, 0, 0, 0});
  // The only set bit is in the second byte, so reading just the first would give 0 instead of 256.
  registry.Store(kKey, "Sound", {0, 1, 0, 0});
  LoadSettings(scores, switches, registry);
  EXPECT_EQ(scores.table[0].score, 950);
  EXPECT_EQ(scores.table[0].level, 2);
  EXPECT_STREQ(scores.table[0].name.data(), "Ada");
  EXPECT_EQ(switches.musicOn, 1);
  EXPECT_EQ(switches.soundOn, 256);

  SaveSettings(scores, switches, registry);
  EXPECT_EQ(registry.Value(kKey, "FirstGame"), ada);
}

struct OddValue {
  const char* name;
  std::string valueName;
  Bytes stored;
};

// A value of the wrong size is ignored: the record keeps what it held, and no byte of a
// short value lands in it.
TEST_F(Settings, ValuesOfTheWrongSizeAreIgnored) {
  // The entry sizes sit one byte to either side of 28, or at none; the switches get half and
  // double their 4 bytes. The filler is nonzero, so a leaked byte shows.
  const OddValue cases[] = {
      {"short entry", "SecondGame", Bytes(27, 0x5a)},
      {"long entry", "SecondGame", Bytes(29, 0x5a)},
      {"empty entry", "SecondGame", {}},
      {"short switch", "Music", {7, 7}},
      {"long switch", "Sound", Bytes(8, 7)},
  };
  for (const OddValue& odd : cases) {
    CallLog freshLog;
    HeadlessRegistry fresh{freshLog};
    fresh.Store(kKey, odd.valueName, odd.stored);
    fresh.Store(kKey, "FirstGame", Bytes(28, 0x31));
    HighScores loaded;
    // The 42 here and the 3 and 4 below differ from the defaults, so a load that reset a record
    // would be caught as well.
    loaded.table[1].score = 42;
    SoundSwitches loadedSwitches{3, 4};
    LoadSettings(loaded, loadedSwitches, fresh);
    EXPECT_EQ(loaded.table[1].score, 42) << odd.name;
    EXPECT_EQ(loaded.table[1].name[0], '\0') << odd.name;
    EXPECT_EQ(loadedSwitches.musicOn, 3) << odd.name;
    EXPECT_EQ(loadedSwitches.soundOn, 4) << odd.name;
    EXPECT_EQ(loaded.table[0].name[0], '1') << odd.name << ": the other values still load";
  }
}

TEST_F(Settings, AKeyThatCannotBeMadeLosesTheRunQuietly) {
  // With every creation refused, the save must return normally, leaving no key behind and no
  // handle open.
  registry.failCreate = true;
  SaveSettings(scores, switches, registry);
  EXPECT_TRUE(registry.keys().empty());
  EXPECT_EQ(registry.openHandles(), 0u);
}

}  // namespace
}  // namespace dravik
