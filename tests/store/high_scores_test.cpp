// The table's rules: where a crashed game's result goes, and clearing the table. (Asking for
// the name and showing the table are the shell's: tests/shell/high_score_flow_test.cpp.)

#include "store/high_scores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "game/world.h"
#include "tests/store/table_entries.h"

namespace dravik {
namespace {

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
  // A game that ended with this score at this speed; the player types name, which is written
  // with its NUL over the candidate's bytes, as the name entry writes it.
  void Record(std::int32_t score, std::int32_t speed, const std::string& name = "new") {
    SetCandidate(scores, score, speed);
    if (CandidateEntersTable(scores)) {
      const std::size_t length = std::min(name.size(), scores.newEntry.name.size() - 1);
      std::copy_n(name.begin(), length, scores.newEntry.name.begin());
      scores.newEntry.name[length] = '\0';
      insertedRow = InsertCandidate(scores);
    }
  }
  std::vector<Row> Rows() const {
    std::vector<Row> rows;
    for (const HighScoreEntry& entry : scores.table) {
      rows.push_back({NameText(entry), entry.score, entry.level});
    }
    return rows;
  }

  HighScores scores;
  std::optional<int> insertedRow;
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

TEST_F(RecordingAHighScore, AScoreEqualToTheFifthDoesNotEnter) {
  SetCandidate(scores, 75, kFastSpeed);
  EXPECT_FALSE(CandidateEntersTable(scores));
  SetCandidate(scores, 76, kSlowSpeed);
  EXPECT_TRUE(CandidateEntersTable(scores));
}

TEST_F(RecordingAHighScore, InsertingTellsTheRowTheEntryWentTo) {
  const std::pair<std::int32_t, int> cases[] = {{951, 0}, {700, 1}, {600, 1}, {500, 3}, {76, 4}};
  for (const auto& [score, row] : cases) {
    SetUp();
    Record(score, kFastSpeed);
    EXPECT_EQ(insertedRow, row) << score;
  }
}

TEST_F(RecordingAHighScore, EveryGameEntersAnEmptyTable) {
  scores.table = {};
  Record(1, kSlowSpeed, "First");
  EXPECT_EQ(Rows()[0], (Row{"First", 1, 1}));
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

TEST_F(ClearingTheTable, EmptiesEveryEntryButTheNameBytesBehindTheFirst) {
  ClearTable(scores);
  for (const HighScoreEntry& entry : scores.table) {
    EXPECT_EQ(entry.name[0], '\0');
    EXPECT_EQ(entry.score, 0);
    EXPECT_EQ(entry.level, 0);
  }
  EXPECT_EQ(std::string(scores.table[0].name.data() + 1, 2), "da");
}

}  // namespace
}  // namespace dravik
