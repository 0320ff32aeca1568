// Watching a kept game in the window: it plays as it was played, the keys that matter are P,
// N, S and Escape, and nothing of it reaches the table, the settings or the player's game.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "replay/recording_format.h"
#include "shell/game_recording.h"
#include "shell/keyboard.h"
#include "shell/replay_picker.h"
#include "store/high_scores.h"
#include "tests/shell/headless_app.h"

namespace dravik {
namespace {

// The buttons follow the choice numbers: choice n is item kFirstReplayChoiceItem plus n, starting
// with the top row of the table.
constexpr int kFirstRowChoice = kFirstReplayChoiceItem;
constexpr int kLastGameChoiceItem = kFirstReplayChoiceItem + kLastGameChoice;
constexpr int kCrashTick = 242;  // of the first game of a launch, left alone at Slow

class WatchingAGame : public ::testing::Test {
 protected:
  // Leaves one finished game, kept twice: linked to the first table row and as the last game. The
  // name dialog is scripted before the explosion is run out, because it opens when the explosion
  // ends.
  void SetUp() override {
    app.Create();
    app.StartGame();
    app.PlayUntilCrash();
    app.window().ScriptDialog("EnterName", DialogScript{{IDOK}, {{1001, "Ada"}}});
    FinishExplosion();
    tableBefore = app.app.highScores.table;
    filesBefore = app.platform.recordings.files;
    // Cleared so that the EnterName dialog of this setup is not mistaken for one opened by a
    // replay.
    app.platform.log.Clear();
  }
  void FinishExplosion() {
    while (app.app.world.crashActive != 0) {
      app.Ticks(1);
    }
  }
  // The dialog runs inside the command, so its script has to be in place first. The script presses
  // the one button and enters no text.
  void Watch(int choiceItem) {
    app.window().ScriptDialog("REPLAYS", DialogScript{{choiceItem}, {}});
    HandleCommand(app.app, IDM_REPLAYS);
  }
  std::string Status() { return app.window().PaneText(Pane::Status); }
  bool Asked(std::string_view what) {
    const auto lines = app.log();
    return std::any_of(lines.begin(), lines.end(),
                       [what](const std::string& l) { return l.starts_with(what); });
  }

  HeadlessApp app;
  std::array<HighScoreEntry, kHighScoreCount> tableBefore;
  std::map<std::string, std::string, std::less<>> filesBefore;
};

TEST_F(WatchingAGame, ItPlaysToTheSameCrashAndEndsWithoutAName) {
  for (const int choice : {kFirstRowChoice, kLastGameChoiceItem}) {
    Watch(choice);
    ASSERT_TRUE(app.app.replay.has_value()) << choice;
    EXPECT_EQ(Status(), "Replay");
    EXPECT_EQ(app.PlayUntilCrash(), kCrashTick);
    EXPECT_EQ(app.app.world.score, kCrashTick);
    FinishExplosion();
    EXPECT_FALSE(app.app.replay.has_value());
    EXPECT_EQ(Status(), "Replay ended");
    EXPECT_FALSE(Asked("RunDialog EnterName"));
    EXPECT_FALSE(Asked("SendCommand 109"));
    // Compared byte for byte, so the bytes behind the end of a name count too.
    EXPECT_EQ(std::memcmp(&tableBefore, &app.app.highScores.table, sizeof tableBefore), 0);
    // Names and contents both have to match, so rewriting the last game with other bytes would
    // fail here.
    EXPECT_EQ(app.platform.recordings.files, filesBefore);
  }
}

TEST_F(WatchingAGame, TheArrowsDoNothingWhileItRuns) {
  Watch(kFirstRowChoice);
  app.Ticks(3);
  HandleKey(app.app, VK_RIGHT, true);
  // Checked twice: the key itself must not set the arrow, and neither may the next tick, which
  // takes its input from the recording.
  EXPECT_EQ(app.app.world.rightHeld, 0);
  app.Ticks(1);
  EXPECT_EQ(app.app.world.rightHeld, 0);  // the recorded game held nothing
}

TEST_F(WatchingAGame, PPausesAndResumesIt) {
  Watch(kFirstRowChoice);
  app.Ticks(10);
  HandleCommand(app.app, IDM_PAUSE);
  EXPECT_EQ(Status(), "Replay Paused");
  app.Ticks(50);
  EXPECT_EQ(app.app.world.score, 10);
  HandleCommand(app.app, IDM_PAUSE);
  EXPECT_EQ(Status(), "Replay");
  // Of the 242 ticks 10 are played, the 50 during the pause do not count, and 232 are left.
  EXPECT_EQ(app.PlayUntilCrash(), kCrashTick - 10);
}

TEST_F(WatchingAGame, NEscapeAndStopEndItAtOnceWithoutAQuestion) {
  const std::function<void()> enders[] = {
      [this] { HandleChar(app.app, 'n'); },
      [this] { HandleKey(app.app, VK_F2, true); },
      [this] { HandleKey(app.app, VK_ESCAPE, true); },
      [this] { HandleChar(app.app, 's'); },
  };
  for (const auto& end : enders) {
    Watch(kFirstRowChoice);
    app.Ticks(20);
    app.platform.log.Clear();
    end();
    // Runs what the key handlers posted, so that the checks below see the replay after it has
    // ended.
    app.window().RunPosted();
    EXPECT_FALSE(app.app.replay.has_value());
    EXPECT_EQ(app.app.world.state, PlayState::Stopped);
    EXPECT_EQ(Status(), "Replay ended");
    EXPECT_FALSE(Asked("AskYesNo"));
  }
}

TEST_F(WatchingAGame, AGameInProgressWaitsAndComesBackPausedAsItWas) {
  app.StartGame();
  app.Ticks(25);
  // A copy of the world at tick 25, taken before the replay plays its own game in app.world.
  const GameWorld before = app.app.world;
  Watch(kFirstRowChoice);
  app.Ticks(100);
  HandleChar(app.app, 'n');
  app.window().RunPosted();
  EXPECT_EQ(app.app.world.state, PlayState::Paused);
  EXPECT_EQ(Status(), "Game Paused");
  EXPECT_EQ(app.window().PaneText(Pane::Score), "Score: 25");
  EXPECT_EQ(app.app.world.ship.x, before.ship.x);
  // The random state has to come back as well, or the rest of the player's game could take another
  // course than without the replay.
  EXPECT_EQ(app.app.world.random.state, before.random.state);
  // The player's game goes on, recorded whole: the replay's ticks are not in it.
  HandleCommand(app.app, IDM_PAUSE);
  app.Ticks(5);
  app.window().answers.push_back(true);
  HandleCommand(app.app, IDM_STOP);
  const auto last = ReadRecording(app.platform.recordings.files.at(std::string(kLastGameFile)));
  ASSERT_TRUE(std::holds_alternative<Recording>(last));
  // 25 ticks before the replay and 5 after it; with the replay's 100 counted in, it would be 130.
  EXPECT_EQ(std::get<Recording>(last).tickCount, 30u);
}

TEST_F(WatchingAGame, TheNextGameIsTheOneItWouldHaveBeen) {
  const GameWorld before = app.app.world;
  Watch(kFirstRowChoice);
  app.PlayUntilCrash();
  FinishExplosion();
  EXPECT_EQ(app.app.world.random.state, before.random.state);
  EXPECT_EQ(app.app.world.speed, before.speed);
  // A new game does not reset the facing, so a value left behind by the replay would carry over
  // into the next one.
  EXPECT_EQ(app.app.world.facing, before.facing);
}

TEST_F(WatchingAGame, TheListGraysRowsWithoutARecording) {
  app.app.highScores.table[1] = HighScoreEntry{{'B', 'e', 'n'}, 100, 3};
  // A cancelled dialog stays readable in dialogs(), where the texts and enabled states are checked
  // below.
  app.window().ScriptDialog("REPLAYS", DialogScript{{IDCANCEL}, {}});
  HandleCommand(app.app, IDM_REPLAYS);
  EXPECT_FALSE(app.app.replay.has_value());
  const HeadlessDialog& dialog = app.window().dialogs().back();
  EXPECT_EQ(dialog.ItemText(kFirstRowChoice), "1.  Ada   242   Slow");
  EXPECT_TRUE(dialog.ItemEnabled(kFirstRowChoice));
  EXPECT_EQ(dialog.ItemText(kFirstRowChoice + 1), "2.  Ben  (no recording)");
  EXPECT_FALSE(dialog.ItemEnabled(kFirstRowChoice + 1));
  EXPECT_EQ(dialog.ItemText(kFirstRowChoice + 2), "3.  -");
  EXPECT_FALSE(dialog.ItemEnabled(kFirstRowChoice + 2));
  EXPECT_EQ(dialog.ItemText(kLastGameChoiceItem), "Last game   242   Slow");
  EXPECT_TRUE(dialog.ItemEnabled(kLastGameChoiceItem));
}

// A file whose checksum holds can still claim a game its ticks never played: it is played
// again before it is offered, and one that does not end as it claims is shown as such.
TEST_F(WatchingAGame, AFileThatDoesNotReplayAsItClaimsIsShownAsSuchAndNotOffered) {
  for (const std::string& file : {app.app.recordingLinks.entryFiles[0], std::string("last.dvr")}) {
    std::string& bytes = app.platform.recordings.files.at(file);
    Recording recording = std::get<Recording>(ReadRecording(bytes));
    // A byte holds two ticks, so the 242 ticks take 121 bytes, and 0x11 gives both halves the same
    // input.
    std::fill(recording.ticks.begin(), recording.ticks.end(),
              std::uint8_t{0x11});  // Right held all game
    // Writing it anew gives a matching checksum, so the file still reads well and only playing it
    // again shows the mismatch. Its score and tick count go on claiming the old game.
    bytes = WriteRecording(recording);
  }
  app.window().ScriptDialog("REPLAYS", DialogScript{{kFirstRowChoice}, {}});
  HandleCommand(app.app, IDM_REPLAYS);
  EXPECT_FALSE(app.app.replay.has_value());
  const HeadlessDialog& dialog = app.window().dialogs().back();
  EXPECT_EQ(dialog.ItemText(kFirstRowChoice), "1.  Ada  (recording does not match)");
  EXPECT_FALSE(dialog.ItemEnabled(kFirstRowChoice));
  EXPECT_EQ(dialog.ItemText(kLastGameChoiceItem), "Last game  (recording does not match)");
  EXPECT_FALSE(dialog.ItemEnabled(kLastGameChoiceItem));
}

TEST_F(WatchingAGame, AKeptFileDamagedSinceIsReportedAndNothingStarts) {
  std::string& bytes = app.platform.recordings.files.at(app.app.recordingLinks.entryFiles[0]);
  // Flips one bit and leaves the stored checksum as it was. The 121 bytes of ticks alone make the
  // file long enough for this index.
  bytes[100] ^= 1;
  Watch(kFirstRowChoice);
  EXPECT_FALSE(app.app.replay.has_value());
  EXPECT_TRUE(
      Asked("ShowMessage \"" + app.app.recordingLinks.entryFiles[0] + ": checksum mismatch"));
  EXPECT_EQ(app.app.world.state, PlayState::Stopped);
}

TEST_F(WatchingAGame, NothingOpensDuringTheExplosionOfARealCrash) {
  app.StartGame();
  app.PlayUntilCrash();
  // The explosion has not been run out, so crashActive is still set; the command must return
  // without using the scripted dialog.
  Watch(kFirstRowChoice);
  EXPECT_FALSE(Asked("RunDialog REPLAYS"));
  EXPECT_FALSE(app.app.replay.has_value());
}

}  // namespace
}  // namespace dravik
