// Boxes and dialogs hold the game at Stopped while they are open, though ticks and posted
// commands keep arriving through their event loops.

#include <gtest/gtest.h>

#include "shell/keyboard.h"
#include "store/high_scores.h"
#include "tests/shell/headless_app.h"

namespace dravik {
namespace {

class ModalBracket : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Create();
    h.StartGame();
    h.Ticks(10);
    h.platform.log.Clear();
  }
  // Ticks that the box's event loop delivers while it is open.
  void TickWhileOpen(int count) {
    h.window().whileModal = [this, count] { h.Ticks(count); };
  }
  HeadlessApp h;
};

struct BoxCase {
  const char* name;
  int command;
  std::optional<bool> answer;
  PlayState after;
};

void PrintTo(const BoxCase& box, std::ostream* out) {
  *out << box.name;
}

class TicksWhileABoxIsOpen : public ModalBracket, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(TicksWhileABoxIsOpen, FreezeTheGameBehindIt) {
  const BoxCase& box = GetParam();
  if (box.answer) {
    h.window().answers.push_back(*box.answer);
  }
  TickWhileOpen(5);
  HandleCommand(h.app, box.command);
  EXPECT_EQ(h.app.world.score, 10) << "no playing tick may run while the box is open";
  EXPECT_TRUE(LinesStartingWith(h.log(), {"SetPaneText Score"}).empty());
  EXPECT_EQ(h.app.world.state, box.after);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TicksWhileABoxIsOpen,
    ::testing::Values(BoxCase{"NewNo", IDM_NEW, false, PlayState::Paused},
                      BoxCase{"StopNo", IDM_STOP, false, PlayState::Paused},
                      BoxCase{"ExitNo", IDM_EXIT, false, PlayState::Playing},
                      BoxCase{"About", IDM_ABOUT, std::nullopt, PlayState::Playing},
                      BoxCase{"HowTo", IDM_HOWTO, std::nullopt, PlayState::Playing},
                      BoxCase{"HighScores", IDM_HIGHSCORES, std::nullopt, PlayState::Playing}),
    [](const ::testing::TestParamInfo<BoxCase>& param) { return param.param.name; });

TEST_F(ModalBracket, AGameResumesAtOnceWhenADialogCloses) {
  HandleCommand(h.app, IDM_ABOUT);
  h.Ticks(1);
  EXPECT_EQ(h.app.world.score, 11);
}

TEST_F(ModalBracket, FocusLossInsideTheBracketPostsNothing) {
  h.window().whileModal = [this] { HandleFocusLoss(h.app); };
  HandleCommand(h.app, IDM_ABOUT);
  EXPECT_TRUE(h.window().posted().empty());
  EXPECT_EQ(h.app.world.state, PlayState::Playing);
}

TEST_F(ModalBracket, FocusLossWhilePlayingPausesThroughThePauseCommand) {
  HandleFocusLoss(h.app);
  EXPECT_EQ(h.window().posted(), std::deque<int>{IDM_PAUSE});
  EXPECT_EQ(h.app.world.state, PlayState::Playing) << "the pause is posted, not done at once";
  h.window().RunPosted();
  EXPECT_EQ(h.app.world.state, PlayState::Paused);
  EXPECT_EQ(h.window().PaneText(Pane::Status), "Game Paused");
}

TEST_F(ModalBracket, FocusLossOutsidePlayChangesNothing) {
  HandleCommand(h.app, IDM_PAUSE);
  HandleFocusLoss(h.app);
  h.window().answers.push_back(true);
  HandleCommand(h.app, IDM_STOP);
  HandleFocusLoss(h.app);
  EXPECT_TRUE(h.window().posted().empty());
}

// The Clear question has no bracket: the game plays on behind it until the focus loss that
// the box causes posts a pause, which runs while the box is still open.
TEST_F(ModalBracket, ClearHighScoresLeavesAPlayingGamePausedWhateverTheAnswer) {
  for (bool answer : {true, false}) {
    h.StartGame();
    h.window().answers.push_back(answer);
    h.window().whileModal = [this] {
      HandleFocusLoss(h.app);
      h.window().RunPosted();
    };
    HandleCommand(h.app, IDM_CLEARSCORES);
    EXPECT_EQ(h.app.world.state, PlayState::Paused) << answer;
    EXPECT_EQ(h.window().PaneText(Pane::Status), "Game Paused") << answer;
  }
}

TEST_F(ModalBracket, ClearHighScoresWhileStoppedOrPausedKeepsTheState) {
  h.window().whileModal = [this] {
    HandleFocusLoss(h.app);
    h.window().RunPosted();
  };
  HandleCommand(h.app, IDM_PAUSE);
  HandleCommand(h.app, IDM_CLEARSCORES);
  EXPECT_EQ(h.app.world.state, PlayState::Paused);
  h.window().answers.push_back(true);
  HandleCommand(h.app, IDM_STOP);
  HandleCommand(h.app, IDM_CLEARSCORES);
  EXPECT_EQ(h.app.world.state, PlayState::Stopped);
}

// A crash's explosion does not look at the state, so it ends inside an open box, and the
// high-score dialogs open over it; every bracket holds Stopped, and the outer one still puts
// back the right state.
TEST_F(ModalBracket, AnExplosionEndingWhileABoxIsOpenRecordsTheScoreInsideIt) {
  const int crashTick = h.PlayUntilCrash();
  const std::int32_t score = h.app.world.score;
  ASSERT_GT(crashTick, 0);
  h.window().ScriptDialog("EnterName", DialogScript{{IDOK}, {{1001, "Zed"}}});
  TickWhileOpen(20);
  HandleCommand(h.app, IDM_ABOUT);

  std::vector<std::string> dialogs;
  for (const HeadlessDialog& dialog : h.window().dialogs()) {
    dialogs.push_back(dialog.templateName());
  }
  EXPECT_EQ(dialogs, (std::vector<std::string>{"ABOUT", "EnterName", "HIGHSCORES"}));
  EXPECT_EQ(h.app.world.crashActive, 0);
  EXPECT_EQ(h.app.world.state, PlayState::Stopped);
  EXPECT_EQ(h.window().PaneText(Pane::Status), "Stopped");
  EXPECT_EQ(NameText(h.app.highScores.table[0]), "Zed");
  EXPECT_EQ(h.app.highScores.table[0].score, score);
}

}  // namespace
}  // namespace dravik
