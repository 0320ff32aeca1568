// Recording a crashed game's result and clearing the table.

#include "store/high_scores.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/headless/headless_platform.h"
#include "shell/dialogs.h"

namespace dravik {
namespace {

HighScoreEntry Entry(const char* name, std::int32_t score, std::int32_t level) {
  HighScoreEntry entry{{}, score, level};
  std::strncpy(entry.name.data(), name, entry.name.size() - 1);
  return entry;
}

struct Row {
  std::string name;
  std::int32_t score;
  std::int32_t level;
  friend bool operator==(const Row&, const Row&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.name << " " << row.score << "/" << row.level;
  }
};

class RecordingAHighScore : public ::testing::Test {
 protected:
  // The table every worked case starts from.
  void SetUp() override {
    scores.table = {Entry("Ada", 950, 2), Entry("Ben", 600, 3), Entry("Cy", 600, 2),
                    Entry("Dot", 420, 2), Entry("Eli", 75, 1)};
  }
  // A game that ended with this score at this speed; the player types name.
  void Record(std::int32_t score, std::int32_t speed, const std::string& name = "new") {
    window.ScriptDialog("EnterName", DialogScript{{IDOK}, {{1001, name}}});
    window.whileModal = [this] { stateWhileAsked = state; };
    RecordHighScore(scores, score, speed, state, savedState, window,
                    [this](DialogPort& dialog, DialogMessage message, int id) {
                      return EnterNameDlgProc(scores.newEntry, dialog, message, id);
                    });
  }
  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    for (const HighScoreEntry& entry : scores.table) {
      rows.push_back({NameText(entry), entry.score, entry.level});
    }
    return rows;
  }
  std::vector<std::string> Dialogs() const {
    std::vector<std::string> names;
    for (const HeadlessDialog& dialog : window.dialogs()) {
      names.push_back(dialog.templateName());
    }
    return names;
  }

  CallLog log;
  HeadlessWindow window{log};
  HighScores scores;
  PlayState state = PlayState::Stopped;
  PlayState savedState = PlayState::Stopped;
  std::optional<PlayState> stateWhileAsked;
};

struct WorkedCase {
  const char* name;
  std::int32_t score;
  std::int32_t speed;
  std::vector<Row> result;
};

TEST_F(RecordingAHighScore, FollowsTheWorkedOrdering) {
  const Row ada{"Ada", 950, 2}, ben{"Ben", 600, 3}, cy{"Cy", 600, 2}, dot{"Dot", 420, 2},
      eli{"Eli", 75, 1};
  const WorkedCase cases[] = {
      {"600 Slow goes below Ben, above Cy unseen",
       600,
       kSlowSpeed,
       {ada, ben, {"new", 600, 1}, cy, dot}},
      {"600 Fast goes above Ben of equal level",
       600,
       kFastSpeed,
       {ada, {"new", 600, 3}, ben, cy, dot}},
      {"600 Medium goes above Cy's level, below Ben",
       600,
       kMediumSpeed,
       {ada, ben, {"new", 600, 2}, cy, dot}},
      {"420 Slow goes below Dot", 420, kSlowSpeed, {ada, ben, cy, dot, {"new", 420, 1}}},
      {"420 Fast goes above Dot", 420, kFastSpeed, {ada, ben, cy, {"new", 420, 3}, dot}},
      {"76 takes the last place", 76, kMediumSpeed, {ada, ben, cy, dot, {"new", 76, 2}}},
      {"951 takes the first place", 951, kSlowSpeed, {{"new", 951, 1}, ada, ben, cy, dot}},
      {"75 does not enter", 75, kFastSpeed, {ada, ben, cy, dot, eli}},
      {"10 does not enter", 10, kFastSpeed, {ada, ben, cy, dot, eli}},
  };
  for (const WorkedCase& worked : cases) {
    SetUp();
    Record(worked.score, worked.speed);
    EXPECT_EQ(Rows(), worked.result) << worked.name;
  }
}

TEST_F(RecordingAHighScore, AScoreEqualToTheFifthAsksNothingButShowsTheTable) {
  Record(75, kFastSpeed);
  EXPECT_TRUE(Dialogs().empty());
  EXPECT_EQ(log.lines, std::vector<std::string>{"SendCommand 109"});
}

TEST_F(RecordingAHighScore, AnEnteringScoreAsksTheNameInsideTheBracketThenShowsTheTable) {
  state = PlayState::Stopped;
  savedState = PlayState::Playing;  // whatever an earlier bracket left there
  Record(500, kSlowSpeed);
  EXPECT_EQ(Dialogs(), std::vector<std::string>{"EnterName"});
  EXPECT_EQ(stateWhileAsked, PlayState::Stopped);
  EXPECT_EQ(state, PlayState::Stopped);
  EXPECT_EQ(savedState, PlayState::Stopped);
  EXPECT_EQ(log.lines.back(), "SendCommand 109");
}

TEST_F(RecordingAHighScore, EveryGameEntersAnEmptyTable) {
  scores.table = {};
  Record(1, kSlowSpeed, "First");
  EXPECT_EQ(Rows()[0], (Row{"First", 1, 1}));
}

TEST_F(RecordingAHighScore, ANameClosedWithEscapeIsTakenAsTyped) {
  window.ScriptDialog("EnterName", DialogScript{{IDCANCEL}, {{1001, "Quitter"}}});
  RecordHighScore(scores, 700, kFastSpeed, state, savedState, window,
                  [this](DialogPort& dialog, DialogMessage message, int id) {
                    return EnterNameDlgProc(scores.newEntry, dialog, message, id);
                  });
  EXPECT_EQ(Rows()[1], (Row{"Quitter", 700, 3}));
}

TEST_F(RecordingAHighScore, ALongNameIsCutToNineteenCharacters) {
  Record(700, kFastSpeed, "Maximilian Alexander Longname");
  EXPECT_EQ(Rows()[1].name, "Maximilian Alexande");
}

// The candidate is one record for the whole run, never cleared: after a shorter name the end
// of the longer one stays behind the NUL and travels into the table with it.
TEST_F(RecordingAHighScore, TheCandidateKeepsTheBytesOfEarlierNames) {
  Record(2000, kSlowSpeed, "Christopher");
  Record(3000, kMediumSpeed, "Al");
  const HighScoreEntry& top = scores.table[0];
  EXPECT_EQ(NameText(top), "Al");
  EXPECT_EQ(std::string(top.name.data() + 3, 8), "istopher");
  EXPECT_EQ(std::memcmp(&scores.table[0], &scores.newEntry, sizeof(HighScoreEntry)), 0);
}

TEST_F(RecordingAHighScore, ASpeedWithoutALevelKeepsTheCandidatesLevel) {
  Record(2000, kFastSpeed);
  Record(3000, 5);
  EXPECT_EQ(scores.table[0].level, 3);
}

TEST_F(RecordingAHighScore, AnUnsortedStoredTableStillGetsANewEntryWithinTheFive) {
  scores.table = {Entry("A", 10, 1), Entry("B", 500, 1), Entry("C", 40, 1), Entry("D", 300, 1),
                  Entry("E", 5, 1)};
  Record(20, kSlowSpeed);
  // The first entry it reaches is A's 10, at the top.
  EXPECT_EQ(Rows(), (std::vector<Row>{
                        {"new", 20, 1}, {"A", 10, 1}, {"B", 500, 1}, {"C", 40, 1}, {"D", 300, 1}}));
}

class ClearingTheTable : public RecordingAHighScore {};

TEST_F(ClearingTheTable, YesEmptiesEveryEntryButTheNameBytesBehindTheFirst) {
  window.answers.push_back(true);
  ClearHighScores(scores, window);
  EXPECT_EQ(log.lines, std::vector<std::string>{
                           "AskYesNo \"Are you sure you want to\nclear the High Scores\" \"Are "
                           "you sure?\" -> Yes"});
  for (const HighScoreEntry& entry : scores.table) {
    EXPECT_EQ(entry.name[0], '\0');
    EXPECT_EQ(entry.score, 0);
    EXPECT_EQ(entry.level, 0);
  }
  EXPECT_EQ(std::string(scores.table[0].name.data() + 1, 2), "da");
}

TEST_F(ClearingTheTable, NoChangesNothing) {
  const auto before = scores.table;
  window.answers.push_back(false);
  ClearHighScores(scores, window);
  EXPECT_EQ(std::memcmp(&before, &scores.table, sizeof(before)), 0);
}

}  // namespace
}  // namespace dravik
