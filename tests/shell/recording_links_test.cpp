// Recordings kept with the table: a game that enters it is saved at once and linked to its
// row; the link moves with the rows, goes with Clear High Scores, and is only ever made to a
// recording of that very entry.

#include <gtest/gtest.h>

#include <cstring>

#include "replay/recording_format.h"
#include "shell/game_recording.h"
#include "shell/high_score_flow.h"
#include "store/high_scores.h"
#include "store/settings.h"
#include "tests/shell/headless_app.h"
#include "tests/store/table_entries.h"

namespace dravik {
namespace {

// What the crashed game of a row would have recorded.
Recording RecordingOf(const HighScoreEntry& entry) {
  Recording recording;
  recording.speed = entry.level == 3 ? kFastSpeed : entry.level == 2 ? kMediumSpeed : kSlowSpeed;
  recording.end = GameEnd::Crash;
  recording.score = entry.score;
  recording.name = entry.name;
  recording.tickCount = static_cast<std::uint32_t>(entry.score);
  recording.ticks.assign((recording.tickCount + 1) / 2, 0);
  return recording;
}

class RecordingLinksTest : public ::testing::Test {
 protected:
  void SetUp() override { app.Create(); }

  // The first game of a launch, left alone at Slow: the ship is hit on its tick 242.
  void PlayAndCrash(const std::string& name) {
    app.StartGame();
    app.PlayUntilCrash();
    app.window().ScriptDialog("EnterName", DialogScript{{IDOK}, {{1001, name}}});
    while (app.app.world.crashActive != 0) {
      app.Ticks(1);
    }
  }
  std::map<std::string, std::string, std::less<>>& files() { return app.platform.recordings.files; }
  const std::string& Link(int row) {
    return app.app.recordingLinks.entryFiles[static_cast<std::size_t>(row)];
  }
  Recording Kept(const std::string& name) {
    return std::get<Recording>(ReadRecording(files().at(name)));
  }
  void Keep(const std::string& name, const Recording& recording) {
    files()[name] = WriteRecording(recording);
  }

  HeadlessApp app;
};

TEST_F(RecordingLinksTest, AGameThatEntersTheTableIsKeptAtOnceWithItsRow) {
  PlayAndCrash("Ada");
  ASSERT_FALSE(Link(0).empty());
  ASSERT_TRUE(files().contains(Link(0)));
  const Recording kept = Kept(Link(0));
  EXPECT_EQ(NameText(app.app.highScores.table[0]), "Ada");
  EXPECT_EQ(kept.name, app.app.highScores.table[0].name);
  EXPECT_EQ(kept.score, 242);
  EXPECT_EQ(kept.tickCount, 242u);
  EXPECT_EQ(kept.end, GameEnd::Crash);
  EXPECT_EQ(kept.speed, kSlowSpeed);
  // The same game is the last one played.
  EXPECT_EQ(files().at(std::string(kLastGameFile)), files().at(Link(0)));
}

TEST_F(RecordingLinksTest, AGameOutsideTheTableIsKeptOnlyAsTheLastGame) {
  app.app.highScores.table = {Entry("A", 900, 1), Entry("B", 800, 1), Entry("C", 700, 1),
                              Entry("D", 600, 1), Entry("E", 500, 1)};
  PlayAndCrash("unasked");
  EXPECT_EQ(files().size(), 1u);
  EXPECT_EQ(Kept(std::string(kLastGameFile)).score, 242);
  EXPECT_EQ(Kept(std::string(kLastGameFile)).name, (std::array<char, 20>{}));
}

TEST_F(RecordingLinksTest, AStoppedGameIsTheLastGameAndEntersNothing) {
  app.StartGame();
  app.Ticks(30);
  app.window().answers.push_back(true);
  HandleCommand(app.app, IDM_STOP);
  const Recording last = Kept(std::string(kLastGameFile));
  EXPECT_EQ(last.end, GameEnd::Stop);
  EXPECT_EQ(last.score, 30);
  EXPECT_EQ(last.tickCount, 30u);
  EXPECT_TRUE(Link(0).empty());
}

TEST_F(RecordingLinksTest, LinksMoveWithTheRowsAndARowThatFallsOutLosesItsFileOnceSaved) {
  auto& table = app.app.highScores.table;
  table = {Entry("A", 900, 1), Entry("B", 300, 1), Entry("C", 200, 1), Entry("D", 100, 1),
           Entry("E", 50, 1)};
  const char* names[] = {"a.dvr", "b.dvr", "c.dvr", "d.dvr", "e.dvr"};
  for (int row = 0; row < kHighScoreCount; ++row) {
    Keep(names[row], RecordingOf(table[static_cast<std::size_t>(row)]));
  }
  SaveSettings(app.app.highScores, app.app.switches, app.app.ports.registry);  // as stored
  LinkStoredRecordings(app.app);
  PlayAndCrash("New");  // 242 goes to row 3, below B's 300
  EXPECT_EQ(NameText(table[2]), "New");
  const std::string newFile = Link(2);
  EXPECT_EQ(Link(0), "a.dvr");
  EXPECT_EQ(Link(1), "b.dvr");
  EXPECT_EQ(Link(3), "c.dvr");
  EXPECT_EQ(Link(4), "d.dvr");
  EXPECT_TRUE(files().contains("e.dvr"));  // until the table is saved
  app.window().answers.push_back(true);
  HandleCommand(app.app, IDM_EXIT);
  EXPECT_FALSE(files().contains("e.dvr"));
  for (const std::string& kept : {std::string("a.dvr"), std::string("d.dvr"), newFile}) {
    EXPECT_TRUE(files().contains(kept)) << kept;
  }
}

TEST_F(RecordingLinksTest, ClearHighScoresDropsTheRecordingsButNotTheLastGame) {
  PlayAndCrash("Ada");
  const std::string file = Link(0);
  app.window().answers.push_back(true);
  HandleCommand(app.app, IDM_CLEARSCORES);
  EXPECT_TRUE(Link(0).empty());
  app.window().answers.push_back(true);
  HandleCommand(app.app, IDM_EXIT);
  EXPECT_FALSE(files().contains(file));
  EXPECT_TRUE(files().contains(std::string(kLastGameFile)));
}

// At start each row takes the recording of its own name, score and level. One that no row
// matches (saved by a run that was killed before it wrote its table) is never shown, nor
// a file that is not a recording; a row from an older file simply has none.
TEST_F(RecordingLinksTest, AtStartOnlyARecordingOfTheEntryItselfIsLinked) {
  auto& table = app.app.highScores.table;
  table = {Entry("Ada", 950, 2), Entry("Ben", 600, 3), Entry("Cy", 600, 2), Entry("Dot", 420, 2),
           Entry("Eli", 75, 1)};
  Keep("ada.dvr", RecordingOf(table[0]));
  Recording killedRun = RecordingOf(Entry("Ben", 601, 3));
  Keep("killed-run.dvr", killedRun);
  Recording otherSpeed = RecordingOf(table[2]);
  otherSpeed.speed = kFastSpeed;
  Keep("other-speed.dvr", otherSpeed);
  Recording stopped = RecordingOf(table[3]);
  stopped.end = GameEnd::Stop;
  Keep("stopped.dvr", stopped);
  files()["broken.dvr"] = "DRAVIKRC but nothing more";
  Keep(std::string(kLastGameFile), RecordingOf(table[4]));
  LinkStoredRecordings(app.app);
  EXPECT_EQ(app.app.recordingLinks.entryFiles,
            (std::array<std::string, kHighScoreCount>{"ada.dvr", "", "", "", ""}));
}

// A folder full of large files that are not the table's costs their headers at start: only
// the recording that a row's entry names is read whole, and once every row has one, no more.
TEST_F(RecordingLinksTest, AtStartOnlyHeadersAreReadUntilARowIsNamed) {
  auto& table = app.app.highScores.table;
  table = {Entry("Ada", 950, 2), Entry("Ben", 600, 3), Entry("Cy", 500, 2), Entry("Dot", 420, 2),
           Entry("Eli", 75, 1)};
  const std::string junk(kMaxRecordingFileSize, 'j');
  std::string other = WriteRecording(RecordingOf(Entry("Nobody", 17, 1)));
  other.resize(kMaxRecordingFileSize, 'x');  // a recording's header, then damage
  for (int file = 0; file < 40; ++file) {
    files()["junk-" + std::to_string(file) + ".dvr"] = file % 2 == 0 ? junk : other;
  }
  Keep("ada.dvr", RecordingOf(table[0]));
  app.platform.recordings.bytesRead = 0;
  LinkStoredRecordings(app.app);
  EXPECT_EQ(Link(0), "ada.dvr");
  const std::size_t ada = files().at("ada.dvr").size();
  EXPECT_LE(app.platform.recordings.bytesRead, ada + 41 * kRecordingHeaderSize);

  for (int row = 1; row < kHighScoreCount; ++row) {
    Keep("z" + std::to_string(row) + ".dvr", RecordingOf(table[static_cast<std::size_t>(row)]));
  }
  LinkStoredRecordings(app.app);
  EXPECT_EQ(Link(4), "z4.dvr");
  app.platform.recordings.bytesRead = 0;
  LinkStoredRecordings(app.app);  // every row has its recording
  EXPECT_EQ(app.platform.recordings.bytesRead, 0u);
}

TEST_F(RecordingLinksTest, TwoEqualEntriesTakeOneRecordingEach) {
  auto& table = app.app.highScores.table;
  table = {Entry("Ada", 500, 1), Entry("Ada", 500, 1), {}, {}, {}};
  Keep("one.dvr", RecordingOf(table[0]));
  Keep("two.dvr", RecordingOf(table[1]));
  LinkStoredRecordings(app.app);
  EXPECT_EQ(Link(0), "one.dvr");
  EXPECT_EQ(Link(1), "two.dvr");
}

TEST_F(RecordingLinksTest, AFullDiskLosesTheRecordingButNotTheEntry) {
  app.platform.recordings.failWrites = true;
  PlayAndCrash("Ada");
  EXPECT_EQ(NameText(app.app.highScores.table[0]), "Ada");
  EXPECT_TRUE(Link(0).empty());
}

}  // namespace
}  // namespace dravik
