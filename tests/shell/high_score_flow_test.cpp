// The end of a crashed game as the shell runs it: the name question inside the bracket, the
// table shown after every crash, and clearing the table after a question.

#include "shell/high_score_flow.h"

#include <gtest/gtest.h>

#include <cstring>

#include "store/high_scores.h"
#include "tests/shell/headless_app.h"
#include "tests/store/table_entries.h"

namespace dravik {
namespace {

// The tests start from a full table of five, call RecordHighScore or ClearHighScores directly, and
// judge the outcome by the table, the play state and the window calls in the log. Dialogs run to
// their end inside those calls, so scripts, answers and the whileModal hook must be set
// beforehand. The table is shown through a sent command, which is why "SendCommand 109" precedes
// "RunDialog HIGHSCORES".
class HighScoreFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Create();
    // Filled after Create, which reads the stored scores into this same table.
    app.app.highScores.table = {Entry("Ada", 950, 2), Entry("Ben", 600, 3), Entry("Cy", 600, 2),
                                Entry("Dot", 420, 2), Entry("Eli", 75, 1)};
  }
  void Record(std::int32_t score, std::int32_t speed, DialogScript nameEntry) {
    app.window().ScriptDialog("EnterName", std::move(nameEntry));
    app.window().whileModal = [this] { stateWhileAsked = app.app.world.state; };
    RecordHighScore(app.app, score, speed);
  }

  HeadlessApp app;
  // Empty until the hook has run, so a dialog that never opened can't pass for one opened while
  // Stopped.
  std::optional<PlayState> stateWhileAsked;
};

TEST_F(HighScoreFlow, AScoreEqualToTheFifthAsksNothingButShowsTheTable) {
  // Matches Eli's 75 exactly: the fifth score must be beaten, not equalled. The empty script goes
  // unused.
  Record(75, kFastSpeed, {});
  EXPECT_EQ(WindowCalls(app.log()),
            (std::vector<std::string>{"SendCommand 109", "RunDialog HIGHSCORES"}));
}

TEST_F(HighScoreFlow, AnEnteringScoreAsksTheNameInsideTheBracketThenShowsTheTable) {
  app.app.world.state = PlayState::Stopped;
  // Differs from the current state on purpose: a bracket that restored without saving first would
  // leave the game Playing.
  app.app.savedState = PlayState::Playing;  // whatever an earlier bracket left there
  Record(500, kSlowSpeed, DialogScript{{IDOK}, {{1001, "new"}}});
  EXPECT_EQ(
      WindowCalls(app.log()),
      (std::vector<std::string>{"RunDialog EnterName", "SendCommand 109", "RunDialog HIGHSCORES"}));
  EXPECT_EQ(stateWhileAsked, PlayState::Stopped);
  EXPECT_EQ(app.app.world.state, PlayState::Stopped);
  EXPECT_EQ(app.app.savedState, PlayState::Stopped);
  // 500 falls between Cy's 600 and Dot's 420, hence index 3.
  EXPECT_EQ(NameText(app.app.highScores.table[3]), "new");
}

TEST_F(HighScoreFlow, TheTypedNameIsTakenHoweverTheEntryCloses) {
  struct Case {
    int closedBy;
    std::string typed;
    std::string stored;
  };
  const Case cases[] = {{IDOK, "Ok", "Ok"},
                        {IDCANCEL, "Quitter", "Quitter"},
                        {IDOK, "Maximilian Alexander Longname", "Maximilian Alexande"}};
  // The table is kept between the cases, so each later 2000 must land above the equal one before
  // it to be found at index 0.
  for (const Case& c : cases) {
    Record(2000, kFastSpeed, DialogScript{{c.closedBy}, {{1001, c.typed}}});
    EXPECT_EQ(NameText(app.app.highScores.table[0]), c.stored) << c.typed;
  }
}

TEST_F(HighScoreFlow, ClearingAsksFirstAndNoChangesNothing) {
  const auto before = app.app.highScores.table;
  app.window().answers.push_back(false);
  ClearHighScores(app.app);
  // Compares raw bytes, so even a change behind a name's NUL would show.
  EXPECT_EQ(std::memcmp(&before, &app.app.highScores.table, sizeof(before)), 0);

  app.window().answers.push_back(true);
  ClearHighScores(app.app);
  EXPECT_EQ(
      WindowCalls(app.log()),
      (std::vector<std::string>{
          "AskYesNo \"Are you sure you want to\nclear the High Scores\" \"Are you sure?\" -> No",
          "AskYesNo \"Are you sure you want to\nclear the High Scores\" \"Are you sure?\" -> "
          "Yes"}));
  for (const HighScoreEntry& entry : app.app.highScores.table) {
    EXPECT_EQ(entry.score, 0);
  }
}

}  // namespace
}  // namespace dravik
