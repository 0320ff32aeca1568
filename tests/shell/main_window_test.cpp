// The window's creation and destruction, in their order, with their failures; the timer
// handler's explosion hand-over, the held New and the level of a crashed game; when ticks
// would change nothing.

#include <gtest/gtest.h>

#include <functional>

#include "shell/keyboard.h"
#include "store/high_scores.h"
#include "store/stored_layout.h"
#include "tests/shell/headless_app.h"

namespace dravik {
namespace {

using Lines = std::vector<std::string>;
const std::string kKeyPath = "HKLM\\Software\\Tamberlyn\\DRAVIK2";

class MainWindow : public ::testing::Test {
 protected:
  // What an earlier run left in the store: one result and both switches on.
  void StoreEarlierRun() {
    HighScoreEntry entry;
    entry.name = {'A', 'd', 'a'};
    entry.score = 950;
    entry.level = 2;
    const StoredEntry bytes = EncodeEntry(entry);
    h.platform.registry.Store(kKeyPath, "FirstGame", {bytes.begin(), bytes.end()});
    h.platform.registry.Store(kKeyPath, "Music", {1, 0, 0, 0});
    h.platform.registry.Store(kKeyPath, "Sound", {5, 0, 0, 0});
  }
  HeadlessApp h;
};

TEST_F(MainWindow, CreationRunsInItsOrder) {
  ASSERT_TRUE(HandleCreate(h.app));
  const Lines expected = {
      "CheckMenuItem 103 checked",
      "CheckMenuItem 104 unchecked",
      "CheckMenuItem 105 unchecked",
      R"(CreatePane Status "Status")",
      R"(CreatePane Score "Score")",
      "StartTimer",
      "EnableMenuItem 107 grayed",
      "EnableMenuItem 106 grayed",
      R"(OpenKey HKLM "Software" -> missing)",
      "CheckMenuItem 110 unchecked",
      "CheckMenuItem 111 unchecked",
  };
  EXPECT_EQ(WithoutDrawing(h.log()), expected);
  // The sprite set is made between the menus and the settings.
  const auto firstPicture = std::find_if(h.log().begin(), h.log().end(), [](const std::string& l) {
    return l.starts_with("LoadBitmap");
  });
  const auto grayPause = std::find(h.log().begin(), h.log().end(), "EnableMenuItem 106 grayed");
  const auto settings = std::find(h.log().begin(), h.log().end(), expected[8]);
  EXPECT_LT(grayPause, firstPicture);
  EXPECT_LT(firstPicture, settings);
  // The first rock and then the ship, from a fresh random source.
  ASSERT_NE(h.app.world.rocks, nullptr);
  EXPECT_EQ(h.app.world.rockCount, 1);
}

TEST_F(MainWindow, CreationWithStoredSwitchesSetsTheirMarksAndStartsTheMusic) {
  StoreEarlierRun();
  ASSERT_TRUE(HandleCreate(h.app));
  const Lines tail(h.log().end() - 4, h.log().end());
  EXPECT_EQ(tail, (Lines{"CheckMenuItem 110 checked", "CheckMenuItem 111 checked",
                         R"(Music "open dravik2.mid alias music" -> 0)",
                         R"(Music "play music notify" -> 0)"}));
  EXPECT_EQ(h.app.switches.soundOn, 5);
  EXPECT_EQ(h.app.highScores.table[0].score, 950);
}

TEST_F(MainWindow, DestructionRunsInItsOrderAndSavesTheSettings) {
  ASSERT_TRUE(HandleCreate(h.app));
  h.platform.log.Clear();
  HandleDestroy(h.app);
  // The settings as stored now come first (another copy may have saved since the start),
  // then which values stand in the key, and so which ones the save must write.
  const Lines head(h.log().begin(), h.log().begin() + 6);
  EXPECT_EQ(head,
            (Lines{R"(Music "stop music" -> 263)", R"(Music "close music" -> 263)", "StopTimer",
                   R"(OpenKey HKLM "Software" -> missing)", R"(OpenKey HKLM "Software" -> missing)",
                   R"(CreateKey HKLM "Software" -> [1])"}));
  EXPECT_EQ(h.log().back(), "CloseKey [1]");
  EXPECT_TRUE(h.platform.registry.Value(kKeyPath, "Sound").has_value());
  EXPECT_FALSE(h.window().timerRunning());
}

struct FailedStart {
  const char* name;
  std::function<void(HeadlessPlatform&)> breakIt;
  Lines windowCallsAfterTimer;  // from StartTimer on
};

void PrintTo(const FailedStart& start, std::ostream* out) {
  *out << start.name;
}

class FailedCreation : public MainWindow, public ::testing::WithParamInterface<FailedStart> {};

TEST_P(FailedCreation, ReportsFailureAndLeavesTheStoredSettingsAsTheyWere) {
  StoreEarlierRun();
  const auto before = h.platform.registry.keys();
  GetParam().breakIt(h.platform);

  EXPECT_FALSE(HandleCreate(h.app));
  const Lines calls = WindowCalls(h.log());
  const Lines fromTimer(
      std::find_if(calls.begin(), calls.end(),
                   [](const std::string& l) { return l.starts_with("StartTimer"); }),
      calls.end());
  EXPECT_EQ(fromTimer, GetParam().windowCallsAfterTimer);
  EXPECT_TRUE(LinesStartingWith(h.log(), {"OpenKey"}).empty()) << "settings read too early";

  // The platform destroys the half-made window, and HandleDestroy runs for it.
  h.platform.log.Clear();
  HandleDestroy(h.app);
  EXPECT_TRUE(LinesStartingWith(h.log(), {"CreateKey", "SetValue"}).empty());
  EXPECT_EQ(h.platform.registry.keys(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedCreation,
    ::testing::Values(
        FailedStart{
            "NoTimer",
            [](HeadlessPlatform& p) { p.window.timerAvailable = false; },
            {"StartTimer -> failed", R"(ShowMessage "No Timers Available" "DRAVIK Info" Warning)"}},
        FailedStart{"MissingPicture",
                    [](HeadlessPlatform& p) { p.resources.Remove("ROCK"); },
                    {"StartTimer", "EnableMenuItem 107 grayed", "EnableMenuItem 106 grayed"}},
        FailedStart{"NoMemoryBitmaps",
                    [](HeadlessPlatform& p) { p.canvas.bitmapsBeforeFailure = 0; },
                    {"StartTimer", "EnableMenuItem 107 grayed", "EnableMenuItem 106 grayed",
                     R"(ShowMessage "Could Not Initialize" "DRAVIK Info" Error)"}}),
    [](const ::testing::TestParamInfo<FailedStart>& param) { return param.param.name; });

// The end of a crash: the explosion's last step hands over to the high scores.
class CrashEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Create();
    h.StartGame();
    crashTick = h.PlayUntilCrash();
    crashScore = h.app.world.score;
    h.platform.log.Clear();
  }
  HeadlessApp h;
  int crashTick = 0;
  std::int32_t crashScore = 0;
};

TEST_F(CrashEnd, TheHighScoresFollowFifteenTicksAfterTheCrash) {
  h.Ticks(14);
  EXPECT_TRUE(h.window().dialogs().empty());
  EXPECT_EQ(h.window().PaneText(Pane::Status), "Playing") << "until the explosion ends";
  h.Ticks(1);
  ASSERT_EQ(h.window().dialogs().size(), 2u);
  EXPECT_EQ(h.window().dialogs()[0].templateName(), "EnterName");
  EXPECT_EQ(h.window().dialogs()[1].templateName(), "HIGHSCORES");
  EXPECT_EQ(h.window().PaneText(Pane::Status), "Stopped");
  EXPECT_EQ(h.app.highScores.table[0].score, crashScore);
}

TEST_F(CrashEnd, TheLevelIsThatOfTheSpeedTheGameWasPlayedAt) {
  HandleCommand(h.app, IDM_FAST);  // the speed items work again during the explosion
  h.Ticks(15);
  EXPECT_EQ(h.app.highScores.table[0].level, 1);
  EXPECT_EQ(h.app.world.speed, kFastSpeed) << "the next game is played Fast";
}

TEST_F(CrashEnd, ANewGivenDuringTheExplosionWaitsForItsEnd) {
  HandleCommand(h.app, IDM_NEW);
  EXPECT_TRUE(LinesStartingWith(h.log(), {"AskYesNo"}).empty()) << "nothing may be asked yet";
  EXPECT_EQ(h.app.world.state, PlayState::Stopped);
  HandleCommand(h.app, IDM_NEW);  // a second press changes nothing

  h.window().answers.push_back(true);
  h.Ticks(15);
  const Lines calls = LinesStartingWith(
      h.log(), {"RunDialog", "SendCommand", "PostCommand", "AskYesNo", "SetPaneText Status"});
  EXPECT_EQ(calls, (Lines{R"(SetPaneText Status "Stopped")", "RunDialog EnterName",
                          "SendCommand 109", "RunDialog HIGHSCORES", "PostCommand 100",
                          R"(AskYesNo "New game?" "New game?" -> Yes)",
                          R"(SetPaneText Status "Playing")"}));
  EXPECT_EQ(h.app.highScores.table[0].score, crashScore) << "the crashed game's own score";
  EXPECT_EQ(h.app.world.state, PlayState::Playing);
  EXPECT_EQ(h.app.world.score, 0);
  h.Ticks(20);
  EXPECT_EQ(h.window().PaneText(Pane::Status), "Playing");
  EXPECT_EQ(h.app.world.score, 20);
}

// A New held over the explosion and an About box open when it ends: the New waits for the
// box too, or the box's closing would freeze the new game at the Stopped it saved.
TEST_F(CrashEnd, AHeldNewWaitsForABoxOpenAtTheExplosionsEnd) {
  HandleCommand(h.app, IDM_NEW);
  h.window().answers.push_back(true);
  h.window().whileModal = [this] { h.Ticks(15); };
  HandleCommand(h.app, IDM_ABOUT);
  EXPECT_EQ(h.app.world.crashActive, 0);
  EXPECT_EQ(h.window().posted(), std::deque<int>{IDM_NEW});
  h.window().RunPosted();
  EXPECT_EQ(h.app.world.state, PlayState::Playing);
  h.Ticks(1);
  EXPECT_EQ(h.app.world.score, 1);
}

// Ticks change nothing only while no game is played and no explosion runs; the timer may rest
// then, so a tick must in truth change nothing.
TEST(TicksChangeNothing, OnlyWithoutAGameOrAnExplosion) {
  HeadlessApp h;
  h.Create();
  EXPECT_TRUE(TicksChangeNothing(h.app)) << "stopped at the start";
  const std::int32_t score = h.app.world.score;
  h.Ticks(3);
  EXPECT_EQ(h.app.world.score, score);

  h.StartGame();
  EXPECT_FALSE(TicksChangeNothing(h.app)) << "playing";
  HandleChar(h.app, 'p');
  h.window().RunPosted();
  ASSERT_EQ(h.app.world.state, PlayState::Paused);
  EXPECT_TRUE(TicksChangeNothing(h.app)) << "paused";
  HandleChar(h.app, 'p');
  h.window().RunPosted();
  h.PlayUntilCrash();
  EXPECT_FALSE(TicksChangeNothing(h.app)) << "the explosion runs";
  h.Ticks(15);
  ASSERT_EQ(h.app.world.crashActive, 0);
  EXPECT_TRUE(TicksChangeNothing(h.app)) << "the explosion is over";

  // A recorder that has run out of room ahead is given more by the next ticks.
  std::vector<std::uint8_t>& ticks = h.app.recorder.recording.ticks;
  ticks.shrink_to_fit();
  const std::size_t capacity = ticks.capacity();
  EXPECT_FALSE(TicksChangeNothing(h.app));
  for (int tick = 0; tick < 30 && !TicksChangeNothing(h.app); ++tick) {
    h.Ticks(1);
  }
  EXPECT_TRUE(TicksChangeNothing(h.app));
  EXPECT_GT(ticks.capacity(), capacity);
}

// Woken, a timer waits for the beat it kept, not a whole period from the wake.
TEST(MsToNextBeat, RunsToTheNextWholePeriodFromTheStart) {
  struct Case {
    std::int64_t sinceStartMs;
    std::int64_t waitMs;
  };
  for (const Case& c :
       {Case{0, 0}, Case{1, 49}, Case{49, 1}, Case{50, 0}, Case{51, 49}, Case{1210, 40},
        Case{1234, 16}, Case{3'600'000, 0}, Case{3'600'000'001, 49}}) {
    EXPECT_EQ(MsToNextBeat(c.sinceStartMs, 50), c.waitMs) << c.sinceStartMs;
  }
}

}  // namespace
}  // namespace dravik
