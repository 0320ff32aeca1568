// A player's name in any script, from the name box to the table, through a restart of the
// program on its REGEDIT4 settings file, and into the game's recording; while the 8-bit
// records stay as a program that knows nothing of the added names reads them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "platform/files/file_registry.h"
#include "platform/posix/posix_file_system.h"
#include "replay/recording_format.h"
#include "shell/game_recording.h"
#include "shell/replay_picker.h"
#include "store/entry_names.h"
#include "store/high_scores.h"
#include "store/stored_layout.h"
#include "tests/registry/temp_folder.h"
#include "tests/shell/headless_app.h"

namespace dravik {
namespace {

const std::string kKey = "HKLM\\Software\\Tamberlyn\\DRAVIK2";

struct PlayerName {
  const char* name;    // as typed, UTF-8
  const char* record;  // the 8-bit record's name
  const char* stored;  // the added value's line in the file, or null for none
};

const PlayerName kNames[] = {
    {"\xc5\x81ukasz", "Lukasz", "\"FirstGameName\"=hex:c5,81,75,6b,61,73,7a"},
    {"\xce\x95\xce\xbb\xce\xad\xce\xbd\xce\xb7", "?????",
     "\"FirstGameName\"=hex:ce,95,ce,bb,ce,ad,ce,bd,ce,b7"},
    {"\xe6\x9d\x8e\xe5\xb0\x8f\xe9\xbe\x8d", "???",
     "\"FirstGameName\"=hex:e6,9d,8e,e5,b0,8f,e9,be,8d"},
    {"\xd9\x85\xd8\xad\xd9\x85\xd8\xaf", "????", "\"FirstGameName\"=hex:d9,85,d8,ad,d9,85,d8,af"},
    {"\xe0\xa4\xa6\xe0\xa5\x87\xe0\xa4\xb5\xe0\xa5\x80", "??",
     "\"FirstGameName\"=hex:e0,a4,a6,e0,a5,87,e0,a4,b5,e0,a5,80"},
    {"Zo\xc3\xab", "Zo\xeb", nullptr},
};

class Names : public TempFolderTest {
 protected:
  std::filesystem::path File() const { return file_; }
  std::string FileText() const { return ReadText(file_).value_or(""); }

  // One run of the program on the settings file: `run` between its start and its end.
  void Run(const std::function<void(HeadlessApp&)>& run) {
    PosixFileSystem files;
    FileRegistry registry(files, File());
    HeadlessApp copy(registry, recordings);
    copy.window().dialogsTakeAnyScript = true;
    copy.window().keepDialogs = true;
    copy.Create();
    run(copy);
    copy.window().answers.push_back(true);
    HandleCommand(copy.app, IDM_EXIT);
  }

  // The first game of a launch, left alone at Slow: hit on its tick 242, the name typed.
  static void PlayAndEnter(HeadlessApp& copy, const std::string& name) {
    copy.StartGame();
    copy.PlayUntilCrash();
    copy.window().ScriptDialog("EnterName", DialogScript{{IDOK}, {{1001, name}}});
    while (copy.app.world.crashActive != 0) {
      copy.Ticks(1);
    }
  }

  // The name the High Scores dialog shows in its first row.
  static std::string ShownFirstName(HeadlessApp& copy) {
    HandleCommand(copy.app, IDM_HIGHSCORES);
    return copy.window().dialogs().back().ItemText(101);
  }

  MemoryRecordingStore recordings;
};

TEST_F(Names, OfAnyScriptAreShownKeptAndShownAgainAfterARestartExactly) {
  for (const PlayerName& player : kNames) {
    SCOPED_TRACE(player.name);
    std::filesystem::remove(File());
    for (const std::string& file : recordings.List()) {
      recordings.Remove(file);
    }
    std::string shownAfterTheGame;
    Run([&](HeadlessApp& copy) {
      PlayAndEnter(copy, player.name);
      shownAfterTheGame = copy.window().dialogs().back().ItemText(101);
    });
    EXPECT_EQ(shownAfterTheGame, player.name);

    // The record is still one the original format reads: the closest form, a NUL, 242, Slow.
    HighScoreEntry expected;
    std::copy_n(player.record, std::strlen(player.record), expected.name.begin());
    expected.score = 242;
    expected.level = 1;
    PosixFileSystem files;
    {
      FileRegistry registry(files, File());
      HighScores stored;
      SoundSwitches switches;
      LoadSettings(stored, switches, registry);
      EXPECT_EQ(EncodeEntry(stored.table[0]), EncodeEntry(expected));
    }
    const std::string text = FileText();
    if (player.stored != nullptr) {
      EXPECT_NE(text.find(std::string(player.stored) + "\n"), std::string::npos) << text;
    } else {
      EXPECT_EQ(text.find("GameName"), std::string::npos) << text;
    }

    std::string shownAfterARestart;
    Run([&](HeadlessApp& copy) { shownAfterARestart = ShownFirstName(copy); });
    EXPECT_EQ(shownAfterARestart, player.name);

    // The recording of the row keeps the name the same way.
    std::string bytes;
    for (const std::string& file : recordings.List()) {
      if (file != kLastGameFile) {
        bytes = *recordings.Read(file, kMaxRecordingFileSize);
      }
    }
    auto read = ReadRecording(bytes);
    ASSERT_TRUE(std::holds_alternative<Recording>(read));
    const Recording& kept = std::get<Recording>(read);
    EXPECT_EQ(kept.name, expected.name);
    EXPECT_EQ(ShownName(expected, kept.exactName), player.name);
    // A name of the code page leaves the recording as it always was.
    EXPECT_EQ(bytes[8], player.stored != nullptr ? 2 : 1) << "the format's version";
  }
}

// The rows of Watch a Game, after the game and after a restart, when the name comes from the
// row's recording: a name of the code page in the 8-bit row as always, any other as typed.
TEST_F(Names, WatchAGameShowsEachRowWithTheNameAsTyped) {
  const auto firstRow = [](HeadlessApp& copy) {
    copy.window().ScriptDialog("REPLAYS", DialogScript{{IDCANCEL}, {}});
    HandleCommand(copy.app, IDM_REPLAYS);
    return copy.window().dialogs().back().ItemText(kFirstReplayChoiceItem);
  };
  for (const PlayerName& player : kNames) {
    SCOPED_TRACE(player.name);
    std::filesystem::remove(File());
    for (const std::string& file : recordings.List()) {
      recordings.Remove(file);
    }
    const std::string row = std::string("1.  ") + (player.stored ? player.name : player.record) +
                            "   242   Slow";
    Run([&](HeadlessApp& copy) {
      PlayAndEnter(copy, player.name);
      EXPECT_EQ(firstRow(copy), row);
    });
    Run([&](HeadlessApp& copy) { EXPECT_EQ(firstRow(copy), row) << "after a restart"; });
  }
}

TEST_F(Names, ARecordEditedByAProgramThatKeepsNoExactNameShowsItsOwnName) {
  Run([](HeadlessApp& copy) { PlayAndEnter(copy, "\xc5\x81ukasz"); });
  // The other program writes its own table, and knows nothing of the added value.
  {
    PosixFileSystem files;
    FileRegistry registry(files, File());
    HighScores edited;
    std::copy_n("Bob", 3, edited.table[0].name.begin());
    edited.table[0].score = 500;
    edited.table[0].level = 2;
    SoundSwitches switches;
    SaveSettings(edited, switches, registry);
  }
  std::string shown;
  Run([&](HeadlessApp& copy) { shown = ShownFirstName(copy); });
  EXPECT_EQ(shown, "Bob");
}

TEST_F(Names, AnAddedValueThatIsNotAGoodNameIsIgnored) {
  const std::vector<std::uint8_t> bad[] = {
      {0xe6, 0x9d, 0x8e, 0xe5, 0xb0, 0xe9, 0xbe},  // cut in a character
      std::vector<std::uint8_t>(kExactNameSize + 1, '?'),
  };
  for (const auto& value : bad) {
    HeadlessApp copy;
    copy.window().dialogsTakeAnyScript = true;
    copy.window().keepDialogs = true;
    HighScoreEntry entry;
    std::copy_n("???", 3, entry.name.begin());
    entry.score = 10;
    entry.level = 1;
    const StoredEntry record = EncodeEntry(entry);
    copy.platform.registry.Store(kKey, "FirstGame", {record.begin(), record.end()});
    copy.platform.registry.Store(kKey, "FirstGameName", value);
    copy.Create();
    EXPECT_EQ(ShownFirstName(copy), "???");
  }
}

// The save writes only what the run changed: a row's exact name goes where its row goes, and
// a row that takes an 8-bit name loses the exact name of the one before it.
TEST_F(Names, TheSaveWritesTheExactNamesOnlyOfTheRowsTheRunChanged) {
  Run([](HeadlessApp& copy) { PlayAndEnter(copy, "\xe6\x9d\x8e\xe5\xb0\x8f\xe9\xbe\x8d"); });
  const std::string afterFirst = FileText();
  Run([](HeadlessApp&) {});
  EXPECT_EQ(FileText(), afterFirst) << "a run that changed nothing";

  // Another game of the same score at the same speed goes above it, named in 8 bits.
  Run([](HeadlessApp& copy) { PlayAndEnter(copy, "???"); });
  const std::string text = FileText();
  EXPECT_NE(text.find("\"FirstGameName\"=hex:\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\"SecondGameName\"=hex:e6,9d,8e,e5,b0,8f,e9,be,8d\n"), std::string::npos)
      << text;
  std::vector<std::string> shown;
  Run([&](HeadlessApp& copy) {
    HandleCommand(copy.app, IDM_HIGHSCORES);
    shown = {copy.window().dialogs().back().ItemText(101),
             copy.window().dialogs().back().ItemText(201)};
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"???", "\xe6\x9d\x8e\xe5\xb0\x8f\xe9\xbe\x8d"}));
}

}  // namespace
}  // namespace dravik
