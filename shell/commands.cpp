#include "shell/commands.h"

#include "game/rocks.h"
#include "ports/command_ids.h"
#include "ports/marked_text.h"
#include "shell/dialogs.h"
#include "shell/game_recording.h"
#include "shell/high_score_flow.h"
#include "shell/menus.h"
#include "shell/modal_bracket.h"
#include "shell/pane_texts.h"
#include "shell/replay_picker.h"
#include "shell/replay_run.h"
#include "sound/music.h"

namespace dravik {

namespace {

// An arrow still marked as held from before the break would otherwise steer the ship once play
// goes on.
void ClearHeldFlags(GameWorld& world) {
  world.rightHeld = 0;
  world.leftHeld = 0;
  world.upHeld = 0;
  world.downHeld = 0;
}

// After a New or Stop answered No: a game that was Playing is left Paused, anything else as
// it was.
void ReturnFromRefusal(App& app) {
  if (app.savedState == PlayState::Playing) {
    app.world.state = PlayState::Paused;
    app.ports.window.SetPaneText(Pane::Status, kPausedText);
  } else {
    app.world.state = app.savedState;
  }
}

void StartNewGame(App& app) {
  MainWindowPort& window = app.ports.window;
  SetPlayingMenus(window);
  if (app.switches.musicOn != 0) {
    RestartMusic(app.ports.audio);
  }
  // Has to come before BeginPlay resets the world: a replay puts the recorded random state, speed
  // and facing in place and then calls ResetWorld itself, so they must be the values from before
  // the reset.
  StartRecordingGame(app);
  BeginPlay(app, kPlayingText);
}

void NewGame(App& app) {
  // N ends a replay; the player's own game comes back as it was.
  if (app.replay) {
    EndReplay(app);
    return;
  }
  // The explosion of the crashed game finishes first; the New follows it (see held_new.h).
  if (app.world.crashActive != 0) {
    app.newHeldDuringCrash = true;
    return;
  }
  OpenBracket(app);
  // TRANSLATORS: both the title and the question of the box of Game > New: Yes starts a new game
  // (ending one in progress).
  const bool yes = app.ports.window.AskYesNo(SHOWN_TEXT("New game?"), SHOWN_TEXT("New game?"));
  if (yes) {
    StartNewGame(app);
  } else {
    ReturnFromRefusal(app);
  }
  CloseBracket(app);
}

void StopGame(App& app) {
  if (app.replay) {
    EndReplay(app);
    return;
  }
  OpenBracket(app);
  if (app.savedState == PlayState::Stopped) {
    app.world.state = PlayState::Stopped;
    CloseBracket(app);
    return;
  }
  MainWindowPort& window = app.ports.window;
  // TRANSLATORS: title and question of the box of Game > Stop during a game: Yes ends the game in
  // progress (the program stays open).
  constexpr std::string_view kQuestion = SHOWN_TEXT("Do you really want to quit this game?");
  if (window.AskYesNo(kQuestion, kQuestion)) {
    app.savedState = PlayState::Stopped;
    EndRecordedGameByPlayer(app, app.world.score);
    SetStoppedMenus(window);
    ResetRocks(app.world);
    window.SetPaneText(Pane::Status, kStoppedText);
  }
  ClearHeldFlags(app.world);
  ReturnFromRefusal(app);
  CloseBracket(app);
}

// A stopped game matches neither branch, so P does nothing then.
void TogglePause(App& app) {
  if (app.world.state == PlayState::Paused) {
    ClearHeldFlags(app.world);
    app.world.state = PlayState::Playing;
    app.ports.window.SetPaneText(Pane::Status, app.replay ? kReplayText : kPlayingText);
  } else if (app.world.state == PlayState::Playing) {
    app.world.state = PlayState::Paused;
    app.ports.window.SetPaneText(Pane::Status, app.replay ? kReplayPausedText : kPausedText);
  }
}

void AskToLeave(App& app) {
  OpenBracket(app);
  // TRANSLATORS: title and question of the box of Game > Exit: Yes closes the program.
  constexpr std::string_view kQuestion = SHOWN_TEXT("Do you really want to leave?");
  if (app.ports.window.AskYesNo(kQuestion, kQuestion)) {
    app.ports.window.DestroyMainWindow();
  }
  // Unlike New and Stop, a No lets a Playing game go on playing.
  RestoreBracket(app);
}

// The bracket is restored as soon as RunDialog returns, so RunDialog must not return before the
// dialog has closed.
void RunBracketedDialog(App& app, std::string_view templateName, DialogProcedure procedure) {
  OpenBracket(app);
  app.ports.window.RunDialog(templateName, std::move(procedure));
  RestoreBracket(app);
}

void ChooseSpeed(App& app, std::int32_t speed) {
  app.world.speed = speed;
  CheckSpeedMarks(app.ports.window, speed);
}

}  // namespace

// The reset comes first so that the score pane shows the new game's score. ReplaysAsRecorded also
// resets before it sets Playing.
void BeginPlay(App& app, std::string_view statusText) {
  ResetWorld(app.world);
  app.world.state = PlayState::Playing;
  app.ports.window.SetPaneText(Pane::Status, statusText);
  app.ports.window.SetPaneText(Pane::Score, FormatScore(app.world.score));
}

void HandleCommand(App& app, int commandId) {
  switch (commandId) {
    case IDM_NEW:
      NewGame(app);
      break;
    case IDM_ABOUT:
      RunBracketedDialog(app, "ABOUT", AboutDlgProc);
      break;
    case IDM_EXIT:
      AskToLeave(app);
      break;
    case IDM_SLOW:
      ChooseSpeed(app, kSlowSpeed);
      break;
    case IDM_MEDIUM:
      ChooseSpeed(app, kMediumSpeed);
      break;
    case IDM_FAST:
      ChooseSpeed(app, kFastSpeed);
      break;
    case IDM_PAUSE:
      TogglePause(app);
      break;
    case IDM_STOP:
      StopGame(app);
      break;
    case IDM_HOWTO:
      RunBracketedDialog(app, "HELP", [&app](DialogPort& dialog, DialogMessage message, int id) {
        // Binds the resources HelpDlgProc needs beyond a dialog procedure's three arguments. The
        // captured app has to stay alive while the dialog runs.
        return HelpDlgProc(app.ports.resources, dialog, message, id);
      });
      break;
    case IDM_HIGHSCORES:
      RunBracketedDialog(app, "HIGHSCORES",
                         [&app](DialogPort& dialog, DialogMessage message, int id) {
                           return HighScoresDlgProc(app.highScores, dialog, message, id);
                         });
      break;
    case IDM_SOUND:
      ToggleSound(app.switches, app.ports.window);
      break;
    case IDM_MUSIC:
      ToggleMusic(app.switches, app.ports.audio, app.ports.window);
      break;
    case IDM_CLEARSCORES:
      ClearHighScores(app);
      break;
    case IDM_REPLAYS:
      ChooseReplay(app);
      break;
    default:
      break;  // not a command of this program
  }
}

// Closing the window asks the same question as the Exit command.
void HandleClose(App& app) {
  AskToLeave(app);
}

}  // namespace dravik
