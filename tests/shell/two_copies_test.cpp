// Two copies of the game at once, on one settings store and one recordings folder: whichever
// quits last, neither undoes what the other kept.
#include <gtest/gtest.h>

#include "replay/recording_format.h"
#include "shell/game_recording.h"
#include "store/high_scores.h"
#include "store/settings.h"
#include "tests/shell/headless_app.h"

namespace dravik {
namespace {

// One folder of recordings for both copies; as with the files, a tidying copy leaves alone
// what may be another running copy's new recording.
struct SharedFolder : MemoryRecordingStore {
  void RemoveAllBut(const std::vector<std::string>& keep) override {
    if (copiesRunning <= 1) {
      MemoryRecordingStore::RemoveAllBut(keep);
    }
  }
  int copiesRunning = 2;
};

class TwoCopies : public ::testing::Test {
 protected:
  void SetUp() override {
    first.Create();
    second.Create();
  }

  // The first game of a launch, left alone at Slow: hit on its tick 242, and the name given.
  static void PlayAndEnter(HeadlessApp& copy, const std::string& name) {
    copy.StartGame();
    copy.PlayUntilCrash();
    copy.window().ScriptDialog("EnterName", DialogScript{{IDOK}, {{1001, name}}});
    while (copy.app.world.crashActive != 0) {
      copy.Ticks(1);
    }
  }
  void Quit(HeadlessApp& copy) {
    copy.window().answers.push_back(true);
    HandleCommand(copy.app, IDM_EXIT);
    --folder.copiesRunning;
  }
  static void Toggle(HeadlessApp& copy, int commandId) { HandleCommand(copy.app, commandId); }

  // The table and switches as the next start reads them.
  HighScores StoredTable() {
    HighScores scores;
    SoundSwitches switches;
    LoadSettings(scores, switches, registry);
    return scores;
  }
  SoundSwitches StoredSwitches() {
    HighScores scores;
    SoundSwitches switches;
    LoadSettings(scores, switches, registry);
    return switches;
  }
  std::vector<std::string> Names(const HighScores& scores) {
    std::vector<std::string> names;
    for (const HighScoreEntry& entry : scores.table) {
      names.push_back(NameText(entry));
    }
    return names;
  }
  std::map<std::string, std::string, std::less<>>& files() { return folder.files; }
  // The kept recordings that belong to an entry (all but the last game's).
  std::vector<std::string> EntryRecordingNames() {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files()) {
      if (name != kLastGameFile) {
        const auto recording = std::get<Recording>(ReadRecording(bytes));
        names.push_back(NameText(HighScoreEntry{recording.name, 0, 0}));
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  CallLog log;
  HeadlessRegistry registry{log};
  SharedFolder folder;
  HeadlessApp first{registry, folder};
  HeadlessApp second{registry, folder};
};

TEST_F(TwoCopies, AnEntryOfTheCopyThatQuitFirstStaysWithItsRecording) {
  PlayAndEnter(first, "Ada");
  Quit(first);
  Quit(second);
  EXPECT_EQ(Names(StoredTable()), (std::vector<std::string>{"Ada", "", "", "", ""}));
  EXPECT_EQ(EntryRecordingNames(), std::vector<std::string>{"Ada"});
}

TEST_F(TwoCopies, TheTableWrittenByTwoCopiesKeepsBothEntries) {
  PlayAndEnter(first, "Ada");
  PlayAndEnter(second, "Bob");
  Quit(first);
  Quit(second);
  // Equal scores and speeds: the later entry goes above, as in one copy.
  EXPECT_EQ(Names(StoredTable()), (std::vector<std::string>{"Bob", "Ada", "", "", ""}));
  EXPECT_EQ(EntryRecordingNames(), (std::vector<std::string>{"Ada", "Bob"}));
}

TEST_F(TwoCopies, AClearAndASwitchApplyToTheSettingsAsStoredWhenTheCopyQuits) {
  PlayAndEnter(first, "Ada");
  Toggle(first, IDM_MUSIC);
  Quit(first);
  second.window().answers.push_back(true);
  HandleCommand(second.app, IDM_CLEARSCORES);
  Toggle(second, IDM_SOUND);
  Quit(second);
  EXPECT_EQ(Names(StoredTable()), (std::vector<std::string>{"", "", "", "", ""}));
  EXPECT_EQ(EntryRecordingNames(), std::vector<std::string>{});
  const SoundSwitches switches = StoredSwitches();
  EXPECT_NE(switches.musicOn, 0) << "the first copy's Music stays";
  EXPECT_NE(switches.soundOn, 0) << "the second copy's Sound is set";
}

}  // namespace
}  // namespace dravik
