// The save at the end of a run: it writes what the run changed and what is missing, leaves
// every other value as it stands, and a save that fails keeps the recordings of the table
// still stored.

#include <gtest/gtest.h>

#include <functional>

#include "replay/recording_format.h"
#include "shell/game_recording.h"
#include "shell/high_score_flow.h"
#include "store/high_scores.h"
#include "store/settings.h"
#include "store/stored_layout.h"
#include "tests/shell/headless_app.h"
#include "tests/store/table_entries.h"

namespace dravik {
namespace {

using Bytes = std::vector<std::uint8_t>;
const std::string kKey = "HKLM\\Software\\Tamberlyn\\DRAVIK2";
const char* const kEntryNames[] = {"FirstGame", "SecondGame", "ThirdGame", "FourthGame",
                                   "FifthGame"};

// The names of the values written, in their order.
std::vector<std::string> WrittenNames(const std::vector<std::string>& log) {
  std::vector<std::string> names;
  for (const std::string& line : LinesStartingWith(log, {"SetValue"})) {
    const std::size_t open = line.find('"');
    names.push_back(line.substr(open + 1, line.find('"', open + 1) - open - 1));
  }
  return names;
}

// The first game of a launch, left alone at Slow: the ship is hit on its tick 242.
void PlayAndEnter(HeadlessApp& copy, const std::string& name) {
  copy.StartGame();
  copy.PlayUntilCrash();
  copy.window().ScriptDialog("EnterName", DialogScript{{IDOK}, {{1001, name}}});
  while (copy.app.world.crashActive != 0) {
    copy.Ticks(1);
  }
}

void Exit(HeadlessApp& copy) {
  copy.window().answers.push_back(true);
  HandleCommand(copy.app, IDM_EXIT);
}

Bytes EntryBytes(const HighScoreEntry& entry) {
  const StoredEntry bytes = EncodeEntry(entry);
  return Bytes(bytes.begin(), bytes.end());
}

struct UnreadValue {
  const char* what;
  const char* name;
  Bytes stored;
  std::function<void(HeadlessApp&)> run;  // what the run does between its start and Exit
  const char* changedName;                // the value the run changed, or null
};

void PrintTo(const UnreadValue& value, std::ostream* out) {
  *out << value.what;
}

class AValueNotRead : public ::testing::TestWithParam<UnreadValue> {};

// A value of a size the game does not read is taken for the default at the start; the save
// leaves it as it stands unless the run changed that very value, and writes what it changed.
TEST_P(AValueNotRead, StaysAsItStandsUnlessTheRunChangedIt) {
  const UnreadValue& value = GetParam();
  HeadlessApp copy;
  copy.platform.registry.Store(kKey, value.name, value.stored);
  copy.platform.registry.Store(kKey, "ThirdGame", EntryBytes(Entry("Cy", 600, 2)));
  copy.Create();
  value.run(copy);
  Exit(copy);
  EXPECT_EQ(copy.platform.registry.Value(kKey, value.name), value.stored);
  EXPECT_EQ(copy.platform.registry.Value(kKey, "ThirdGame"), EntryBytes(Entry("Cy", 600, 2)));
  if (value.changedName != nullptr) {
    EXPECT_NE(copy.platform.registry.Value(kKey, value.changedName), std::nullopt);
  }
  // The values that were missing are written, as on a first run.
  EXPECT_EQ(copy.platform.registry.Value(kKey, "FifthGame"), Bytes(28, 0));
}

const auto kNothing = [](HeadlessApp&) {};
const auto kSoundOn = [](HeadlessApp& copy) { HandleCommand(copy.app, IDM_SOUND); };

INSTANTIATE_TEST_SUITE_P(
    Save, AValueNotRead,
    ::testing::Values(
        UnreadValue{"FirstGame of 27 bytes", "FirstGame", Bytes(27, 0x41), kNothing, nullptr},
        UnreadValue{"FirstGame of 29 bytes", "FirstGame", Bytes(29, 0x41), kNothing, nullptr},
        UnreadValue{"an empty SecondGame", "SecondGame", {}, kNothing, nullptr},
        UnreadValue{"Music of 5 bytes", "Music", {1, 0, 0, 0, 0}, kNothing, nullptr},
        UnreadValue{
            "Music of 5 bytes, Sound turned on", "Music", {1, 0, 0, 0, 0}, kSoundOn, "Sound"}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

TEST(SettingsSave, AValueNotReadIsWrittenOnceTheRunChangesIt) {
  HeadlessApp copy;
  copy.platform.registry.Store(kKey, "FirstGame", Bytes(27, 0x41));
  copy.platform.registry.Store(kKey, "Music", {1, 0, 0, 0, 0});
  copy.Create();
  PlayAndEnter(copy, "Ada");  // the table was empty: Ada is the first row
  HandleCommand(copy.app, IDM_MUSIC);
  Exit(copy);
  const auto first = copy.platform.registry.Value(kKey, "FirstGame");
  ASSERT_TRUE(first);
  EXPECT_EQ(NameText(DecodeEntry(*reinterpret_cast<const StoredEntry*>(first->data()))), "Ada");
  EXPECT_EQ(copy.platform.registry.Value(kKey, "Music"), (Bytes{1, 0, 0, 0}));
}

TEST(SettingsSave, AValueLeftUnchangedIsNotWrittenAgain) {
  HeadlessApp copy;
  copy.platform.registry.Store(kKey, "FirstGame", EntryBytes(Entry("Ada", 950, 2)));
  copy.platform.registry.Store(kKey, "Music", {5, 0, 0, 0});
  copy.Create();
  copy.platform.log.Clear();
  HandleCommand(copy.app, IDM_SOUND);
  Exit(copy);
  // FirstGame and Music stand as they were; the missing values are written, and the switch
  // the run set.
  EXPECT_EQ(
      WrittenNames(copy.log()),
      (std::vector<std::string>{"SecondGame", "ThirdGame", "FourthGame", "FifthGame", "Sound"}));
}

// Unsaved, the table as it is stored keeps its rows, and so their recordings; the new entry's
// recording stays too, and a later save that succeeds keeps the entry with it.
TEST(SettingsSave, AFailedSaveSaysSoAndRemovesNoRecording) {
  HeadlessApp copy;
  const HighScoreEntry rows[] = {Entry("A", 900, 1), Entry("B", 300, 1), Entry("C", 200, 1),
                                 Entry("D", 100, 1), Entry("E", 50, 1)};
  const char* names[] = {"a.dvr", "b.dvr", "c.dvr", "d.dvr", "e.dvr"};
  for (std::size_t row = 0; row < std::size(rows); ++row) {
    copy.platform.registry.Store(kKey, kEntryNames[row], EntryBytes(rows[row]));
  }
  copy.Create();
  for (std::size_t row = 0; row < std::size(rows); ++row) {
    Recording recording;
    recording.end = GameEnd::Crash;
    recording.score = rows[row].score;
    recording.name = rows[row].name;
    recording.tickCount = static_cast<std::uint32_t>(rows[row].score);
    recording.ticks.assign((recording.tickCount + 1) / 2, 0);
    copy.platform.recordings.files[names[row]] = WriteRecording(recording);
  }
  LinkStoredRecordings(copy.app);
  PlayAndEnter(copy, "New");  // 242 goes to the third row; E falls out
  const std::string newFile = copy.app.recordingLinks.entryFiles[2];
  ASSERT_FALSE(newFile.empty());

  copy.platform.registry.failSetValue = true;
  Exit(copy);
  EXPECT_TRUE(copy.app.settingsUnsaved);
  EXPECT_TRUE(copy.platform.recordings.files.contains("e.dvr"));
  EXPECT_TRUE(copy.platform.recordings.files.contains(newFile));
  EXPECT_EQ(copy.platform.registry.Value(kKey, "FifthGame"), EntryBytes(rows[4]));

  copy.platform.registry.failSetValue = false;
  SaveSettingsNow(copy.app);
  EXPECT_FALSE(copy.app.settingsUnsaved);
  EXPECT_FALSE(copy.platform.recordings.files.contains("e.dvr"));
  EXPECT_TRUE(copy.platform.recordings.files.contains(newFile));
  HighScores stored;
  SoundSwitches switches;
  LoadSettings(stored, switches, copy.platform.registry);
  EXPECT_EQ(NameText(stored.table[2]), "New");
  EXPECT_EQ(NameText(stored.table[3]), "C");
}

}  // namespace
}  // namespace dravik
