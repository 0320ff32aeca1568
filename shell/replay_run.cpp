#include "shell/replay_run.h"

#include "ports/marked_text.h"
#include "render/frame.h"
#include "replay/held_arrows.h"
#include "shell/commands.h"
#include "shell/modal_bracket.h"
#include "shell/pane_texts.h"
#include "shell/text/utf8.h"

namespace dravik {

bool StartReplay(App& app, Recording recording) {
  if (app.world.crashActive != 0 && !app.replay) {
    return false;
  }
  // Ending a running replay first puts the player's world back, so that the copy saved below is
  // never a watched one.
  if (app.replay) {
    EndReplay(app);
  }
  app.replay.emplace(ReplayRun{std::move(recording), 0, app.world});
  const Recording& played = app.replay->recording;
  // A new game's start, from the recorded random state, speed and facing.
  GameWorld& world = app.world;
  world.random.state = played.randomState;
  world.speed = played.speed;
  world.facing = played.facing;
  SetPlayingMenus(app.ports.window);
  BeginPlay(app, kReplayText);
  return true;
}

void FeedReplayTick(App& app) {
  ReplayRun& run = *app.replay;
  // With tickCount 3, ticks 0 to 2 are fed and the fourth call ends the replay; EndReplay destroys
  // `run`, so nothing may use it afterwards.
  if (run.nextTick >= run.recording.tickCount) {
    EndReplay(app);
    return;
  }
  SetHeldArrows(app.world, ArrowsOfTick(run.recording, run.nextTick));
  ++run.nextTick;
}

void EndReplay(App& app) {
  // savedWorld lives inside app.replay, so it is copied out before the reset.
  app.world = app.replay->savedWorld;
  app.replay.reset();
  MainWindowPort& window = app.ports.window;
  if (app.world.state == PlayState::Stopped) {
    SetStoppedMenus(window);
    window.SetPaneText(Pane::Status, kReplayEndedText);
    return;
  }
  app.world.state = PlayState::Paused;
  SetPlayingMenus(window);
  window.SetPaneText(Pane::Status, kPausedText);
  window.SetPaneText(Pane::Score, FormatScore(app.world.score));
  DrawFrame(app.sprites, app.world, app.ports.canvas);
}

void ShowRecordingProblem(App& app, std::string_view problem) {
  OpenBracket(app);
  // TRANSLATORS: the title of the game's boxes that tell of a problem: "DRAVIK information".
  constexpr std::string_view kCaption = SHOWN_TEXT("DRAVIK Info");
  // The file's name comes as the system gives it, UTF-8 but for a Linux name of other bytes,
  // which is read from the program's code page as before.
  if (IsValidUtf8(problem)) {
    app.ports.window.ShowMessageNamingFiles(problem, kCaption, MessageIcon::Warning);
  } else {
    app.ports.window.ShowMessage(problem, kCaption, MessageIcon::Warning);
  }
  RestoreBracket(app);
}

}  // namespace dravik
