// Every row of the play-control table: the state afterwards, the state while the box is open,
// the calls made to the window in order (questions, menus, pane texts), the held arrows.

#include <gtest/gtest.h>

#include <optional>

#include "tests/shell/headless_app.h"

namespace dravik {
namespace {

using Lines = std::vector<std::string>;

// These texts are matched whole against the window log, so the answer after the arrow is checked
// too: a row that queues Yes fails if the box was answered No.
const std::string kAskNewYes = R"(AskYesNo "New game?" "New game?" -> Yes)";
const std::string kAskNewNo = R"(AskYesNo "New game?" "New game?" -> No)";
const std::string kAskStopYes =
    R"(AskYesNo "Do you really want to quit this game?" "Do you really want to quit this game?" -> Yes)";
const std::string kAskStopNo =
    R"(AskYesNo "Do you really want to quit this game?" "Do you really want to quit this game?" -> No)";
const std::string kAskLeaveYes =
    R"(AskYesNo "Do you really want to leave?" "Do you really want to leave?" -> Yes)";
const std::string kAskLeaveNo =
    R"(AskYesNo "Do you really want to leave?" "Do you really want to leave?" -> No)";
// The order is part of the expectation, since the lists are compared as vectors: 103, 104, 105,
// then 107 before 106.
const Lines kPlayingMenus = {"EnableMenuItem 103 grayed", "EnableMenuItem 104 grayed",
                             "EnableMenuItem 105 grayed", "EnableMenuItem 107 enabled",
                             "EnableMenuItem 106 enabled"};
const Lines kStoppedMenus = {"EnableMenuItem 103 enabled", "EnableMenuItem 104 enabled",
                             "EnableMenuItem 105 enabled", "EnableMenuItem 107 grayed",
                             "EnableMenuItem 106 grayed"};
const std::string kPlayingText = R"(SetPaneText Status "Playing")";
const std::string kPausedText = R"(SetPaneText Status "Game Paused")";
const std::string kStoppedText = R"(SetPaneText Status "Stopped")";
const std::string kScoreZero = R"(SetPaneText Score "Score: 0")";

Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// A confirmed new game gives eight calls: one question, five menu updates, two pane texts. Both
// joined lists copy the constants above during startup, and those are initialized from top to
// bottom, so the joined lists have to stay below what they use.
const Lines kFreshGame = Join({{kAskNewYes}, kPlayingMenus, {kPlayingText, kScoreZero}});
const Lines kConfirmedStop = Join({{kAskStopYes}, kStoppedMenus, {kStoppedText}});

// Rows fill the fields by position, so a field added or moved here shifts the meaning of the
// values in the table.
struct Transition {
  const char* name;
  PlayState from;
  int command;
  std::optional<bool> answer;  // none: no question may be asked
  PlayState to;
  // None means that no box may open. This is separate from the answer: About takes no answer, yet
  // its dialog is open with the state at Stopped.
  std::optional<PlayState> stateWhileOpen;  // the state seen while the box is open
  // True expects all four arrows at 0 afterwards, false expects all four still at 1. Declining a
  // stop clears them too, while declining a new game or an exit does not.
  bool heldCleared;
  Lines windowCalls;
};

// GoogleTest finds this through the namespace of its argument and uses it in failure messages;
// without it a row would be printed as raw bytes.
void PrintTo(const Transition& row, std::ostream* out) {
  *out << row.name;
}

class PlayControlTransitions : public ::testing::TestWithParam<Transition> {
 protected:
  // Reaches the starting state by playing instead of assigning it, so the menus and panes fit the
  // state. Paused goes through Playing, because a pause in Stopped does nothing.
  void Enter(PlayState state) {
    h.Create();
    if (state != PlayState::Stopped) {
      h.StartGame();
      h.Ticks(3);  // a game under way, not just started
    }
    if (state == PlayState::Paused) {
      HandleCommand(h.app, IDM_PAUSE);
    }
    // Drops the calls made on the way here, so the row is compared with those of its own command.
    h.platform.log.Clear();
  }

  HeadlessApp h;
};

TEST_P(PlayControlTransitions, EndsInItsStateWithItsCallsInOrder) {
  const Transition& row = GetParam();
  Enter(row.from);
  GameWorld& world = h.app.world;
  // Set after Enter, because starting a game clears the arrows. With 1 both outcomes are visible:
  // a command that clears them leaves 0, another leaves 1.
  world.rightHeld = world.leftHeld = world.upHeld = world.downHeld = 1;
  if (row.answer) {
    h.window().answers.push_back(*row.answer);
  }
  // Stays empty unless a box opens. The hook below refers to this local, so it may run only during
  // the test body; with two boxes, the state seen in the last would remain.
  std::optional<PlayState> seenWhileOpen;
  h.window().whileModal = [&] { seenWhileOpen = world.state; };

  HandleCommand(h.app, row.command);

  EXPECT_EQ(world.state, row.to);
  // An empty optional equals only another empty one, so this also fails when an unexpected box
  // opens or an expected one does not.
  EXPECT_EQ(seenWhileOpen, row.stateWhileOpen);
  const std::int32_t held = row.heldCleared ? 0 : 1;
  EXPECT_EQ(world.rightHeld, held);
  EXPECT_EQ(world.leftHeld, held);
  EXPECT_EQ(world.upHeld, held);
  EXPECT_EQ(world.downHeld, held);
  EXPECT_EQ(WindowCalls(h.log()), row.windowCalls);
}

constexpr auto S = PlayState::Stopped;
constexpr auto G = PlayState::Playing;
constexpr auto P = PlayState::Paused;

// The questions of New, Stop and Exit hold the state at Stopped while open. Declining does not
// always restore what was there: from Playing, a declined new game or stop ends in Paused with a
// new status text, while a declined exit goes back to Playing without one. From Paused, declining
// writes no pane text. The row names become part of the test names, so they have to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayControlTransitions,
    ::testing::Values(
        Transition{"StoppedNewYes", S, IDM_NEW, true, G, S, true, kFreshGame},
        Transition{"StoppedNewNo", S, IDM_NEW, false, S, S, false, {kAskNewNo}},
        Transition{"PlayingNewYes", G, IDM_NEW, true, G, S, true, kFreshGame},
        Transition{"PlayingNewNo", G, IDM_NEW, false, P, S, false, {kAskNewNo, kPausedText}},
        Transition{"PausedNewYes", P, IDM_NEW, true, G, S, true, kFreshGame},
        Transition{"PausedNewNo", P, IDM_NEW, false, P, S, false, {kAskNewNo}},
        Transition{"StoppedStop", S, IDM_STOP, std::nullopt, S, std::nullopt, false, {}},
        Transition{"PlayingStopYes", G, IDM_STOP, true, S, S, true, kConfirmedStop},
        Transition{"PlayingStopNo", G, IDM_STOP, false, P, S, true, {kAskStopNo, kPausedText}},
        Transition{"PausedStopYes", P, IDM_STOP, true, S, S, true, kConfirmedStop},
        Transition{"PausedStopNo", P, IDM_STOP, false, P, S, true, {kAskStopNo}},
        Transition{"StoppedPause", S, IDM_PAUSE, std::nullopt, S, std::nullopt, false, {}},
        Transition{
            "PlayingPause", G, IDM_PAUSE, std::nullopt, P, std::nullopt, false, {kPausedText}},
        Transition{
            "PausedPause", P, IDM_PAUSE, std::nullopt, G, std::nullopt, true, {kPlayingText}},
        Transition{"StoppedExitNo", S, IDM_EXIT, false, S, S, false, {kAskLeaveNo}},
        Transition{"PlayingExitNo", G, IDM_EXIT, false, G, S, false, {kAskLeaveNo}},
        Transition{"PausedExitNo", P, IDM_EXIT, false, P, S, false, {kAskLeaveNo}},
        Transition{"PlayingExitYes",
                   G,
                   IDM_EXIT,
                   true,
                   G,
                   S,
                   false,
                   {kAskLeaveYes, "DestroyMainWindow", "StopTimer"}},
        Transition{"PlayingAbout", G, IDM_ABOUT, std::nullopt, G, S, false, {"RunDialog ABOUT"}},
        Transition{"PausedHowTo", P, IDM_HOWTO, std::nullopt, P, S, false, {"RunDialog HELP"}},
        Transition{"PlayingHighScores",
                   G,
                   IDM_HIGHSCORES,
                   std::nullopt,
                   G,
                   S,
                   false,
                   {"RunDialog HIGHSCORES"}},
        Transition{"StoppedMedium",
                   S,
                   IDM_MEDIUM,
                   std::nullopt,
                   S,
                   std::nullopt,
                   false,
                   {"CheckMenuItem 103 unchecked", "CheckMenuItem 104 checked",
                    "CheckMenuItem 105 unchecked"}},
        Transition{"StoppedFast",
                   S,
                   IDM_FAST,
                   std::nullopt,
                   S,
                   std::nullopt,
                   false,
                   {"CheckMenuItem 103 unchecked", "CheckMenuItem 104 unchecked",
                    "CheckMenuItem 105 checked"}},
        Transition{"PlayingSlow",
                   G,
                   IDM_SLOW,
                   std::nullopt,
                   G,
                   std::nullopt,
                   false,
                   {"CheckMenuItem 103 checked", "CheckMenuItem 104 unchecked",
                    "CheckMenuItem 105 unchecked"}},
        Transition{"PlayingSound",
                   G,
                   IDM_SOUND,
                   std::nullopt,
                   G,
                   std::nullopt,
                   false,
                   {"CheckMenuItem 110 checked"}},
        Transition{"PausedMusic",
                   P,
                   IDM_MUSIC,
                   std::nullopt,
                   P,
                   std::nullopt,
                   false,
                   {"CheckMenuItem 111 checked"}},
        // Without the focus loss the box would cause, Clear leaves the state alone.
        Transition{"PlayingClearNo",
                   G,
                   IDM_CLEARSCORES,
                   false,
                   G,
                   G,
                   false,
                   {R"(AskYesNo "Are you sure you want to
clear the High Scores" "Are you sure?" -> No)"}},
        Transition{"OutsideTheCommands", G, 113, std::nullopt, G, std::nullopt, false, {}},
        Transition{"BelowTheCommands", P, 99, std::nullopt, P, std::nullopt, false, {}}),
    [](const ::testing::TestParamInfo<Transition>& param) { return param.param.name; });

// The effects of the table that are not calls to the window.
class PlayControl : public ::testing::Test {
 protected:
  void SetUp() override { h.Create(); }
  HeadlessApp h;
};

TEST_F(PlayControl, SpeedCommandsSetThePixelsPerTick) {
  // Slow comes last because it is already the checked speed after creation: here 3 has to replace
  // the 12 set by Fast, so a command that did nothing would fail.
  const std::pair<int, std::int32_t> speeds[] = {{IDM_MEDIUM, 7}, {IDM_FAST, 12}, {IDM_SLOW, 3}};
  for (const auto& [command, speed] : speeds) {
    HandleCommand(h.app, command);
    EXPECT_EQ(h.app.world.speed, speed);
  }
}

TEST_F(PlayControl, NewGameRestartsAGameUnderWayFromScratch) {
  h.StartGame();
  h.Ticks(30);
  h.app.world.facing = 5;
  h.StartGame();
  EXPECT_EQ(h.app.world.score, 0);
  EXPECT_EQ(h.app.world.facing, 5) << "a new game keeps the direction the ship last faced";
  // A tick adds one point, so the pane reads 1 here; had the score of the first 30 ticks been
  // kept, it would read 31.
  h.Ticks(1);
  EXPECT_EQ(h.window().PaneText(Pane::Score), "Score: 1");
}

TEST_F(PlayControl, ConfirmedStopResetsTheRocksButKeepsShipAndScore) {
  h.StartGame();
  h.Ticks(205);  // a second rock has appeared by now
  ASSERT_EQ(h.app.world.rockCount, 2);
  const tagShip ship = h.app.world.ship;
  h.window().answers.push_back(true);
  HandleCommand(h.app, IDM_STOP);
  EXPECT_EQ(h.app.world.rockCount, 1);
  // The 205 ticks gave 205 points, which outlast the stop; it is the next new game that sets the
  // score to 0.
  EXPECT_EQ(h.app.world.score, 205);
  EXPECT_EQ(h.app.world.ship.x, ship.x);
  EXPECT_EQ(h.app.world.ship.y, ship.y);
  EXPECT_EQ(h.window().PaneText(Pane::Score), "Score: 205");
}

TEST_F(PlayControl, ExitAndTheCloseBoxAskTheSameQuestion) {
  // The plus turns each lambda into a plain function pointer. Without it the two have different
  // types and the loop could not deduce one for the list.
  for (auto close :
       {+[](App& app) { HandleClose(app); }, +[](App& app) { HandleCommand(app, IDM_EXIT); }}) {
    h.platform.log.Clear();
    close(h.app);
    // No answer is queued, and the box then counts as answered No. The window therefore survives
    // the first pass and the second can ask again.
    EXPECT_EQ(WindowCalls(h.log()), Lines{kAskLeaveNo});
    EXPECT_FALSE(h.window().destroyed());
  }
  h.window().answers.push_back(true);
  HandleClose(h.app);
  EXPECT_TRUE(h.window().destroyed());
}

// The crash row: in the tick the ship is hit the game stops with the Stopped menus, while
// the status pane reads "Playing" until the explosion has ended.
TEST_F(PlayControl, ACrashStopsTheGameWithTheStoppedMenusAndLeavesTheStatusText) {
  h.StartGame();
  h.Ticks(241);
  h.app.savedState = PlayState::Paused;  // whatever the last bracket left there
  // Cleared between ticks 241 and 242, so the comparison below sees the calls of the crash tick
  // alone: the score first, then the menus, and no status text.
  h.platform.log.Clear();
  h.Ticks(1);
  ASSERT_EQ(h.app.world.crashActive, 1) << "the first game's ship, left alone, is hit on 242";
  EXPECT_EQ(h.app.world.state, PlayState::Stopped);
  EXPECT_EQ(WindowCalls(h.log()), Join({{R"(SetPaneText Score "Score: 242")"}, kStoppedMenus}));
  EXPECT_EQ(h.window().PaneText(Pane::Status), "Playing");
  EXPECT_EQ(h.app.savedState, PlayState::Paused) << "the crash leaves the saved state alone";
}

TEST_F(PlayControl, MenusAfterCreationAreTheStoppedMenus) {
  for (int id : {IDM_SLOW, IDM_MEDIUM, IDM_FAST}) {
    EXPECT_TRUE(h.window().IsEnabled(id)) << id;
  }
  for (int id : {IDM_PAUSE, IDM_STOP}) {
    EXPECT_FALSE(h.window().IsEnabled(id)) << id;
  }
  EXPECT_TRUE(h.window().IsChecked(IDM_SLOW));
  // The panes start with their bare names; neither the Stopped text nor a score of 0 is shown
  // before a game has begun.
  EXPECT_EQ(h.window().PaneText(Pane::Status), "Status");
  EXPECT_EQ(h.window().PaneText(Pane::Score), "Score");
}

}  // namespace
}  // namespace dravik
