#include "shell/main_window.h"

#include "game/tick.h"
#include "ports/command_ids.h"
#include "ports/marked_text.h"
#include "render/crash_animation.h"
#include "render/frame.h"
#include "render/sprite_set.h"
#include "shell/game_recording.h"
#include "shell/held_new.h"
#include "shell/high_score_flow.h"
#include "shell/menus.h"
#include "shell/pane_texts.h"
#include "shell/replay_run.h"
#include "shell/settings_save.h"
#include "shell/shell_outlet.h"
#include "sound/music.h"
#include "store/settings.h"

namespace dravik {

namespace {

void ShowSwitchMarks(App& app) {
  MainWindowPort& window = app.ports.window;
  window.CheckMenuItem(IDM_SOUND, app.switches.soundOn != 0);
  if (app.switches.musicOn != 0) {
    window.CheckMenuItem(IDM_MUSIC, true);
    StartMusic(app.ports.audio);
  } else {
    window.CheckMenuItem(IDM_MUSIC, false);
  }
}

// The explosion has ended: the crashed game's result, with the speed it was played at.
void RecordCrashedGame(App& app) {
  RecordHighScore(app, app.world.score, app.crashSpeed);
  PostHeldNew(app);
}

}  // namespace

// The order is the one the window has always been made in; what a failing step leaves
// behind is undone by HandleDestroy, which runs after a failed creation too.
bool HandleCreate(App& app) {
  MainWindowPort& window = app.ports.window;
  CheckSpeedMarks(window, app.world.speed);
  window.CreatePane(Pane::Status, kStatusStartText);
  window.CreatePane(Pane::Score, kScoreStartText);
  if (!window.StartTimer()) {
    // TRANSLATORS: a box when the system gives the game no timer, so that it cannot run; "DRAVIK
    // Info" is the box's title (it also heads the boxes that say why a recording cannot be
    // watched).
    window.ShowMessage(SHOWN_TEXT("No Timers Available"), SHOWN_TEXT("DRAVIK Info"),
                       MessageIcon::Warning);
    return false;
  }
  window.EnableMenuItem(IDM_STOP, false);
  window.EnableMenuItem(IDM_PAUSE, false);
  if (!CreateSpriteSet(app.sprites, app.world.facing, app.ports.canvas, app.ports.resources,
                       window)) {
    return false;
  }
  CreateWorld(app.world);
  LoadSettings(app.highScores, app.switches, app.ports.registry);
  LoadExactNames(app.highScores, app.ports.registry);
  app.settingsLoaded = true;
  app.settingsChanges.switchesAtStart = app.switches;
  LinkStoredRecordings(app);
  ShowSwitchMarks(app);
  return true;
}

void HandleDestroy(App& app) {
  // A game under way counts as ended by the player; a watched one never was the player's.
  EndRecordedGameByPlayer(app, app.replay ? app.replay->savedWorld.score : app.world.score);
  KeepLastGame(app);
  StopMusic(app.ports.audio);
  // The window may be showing the back buffer itself; it keeps its own copy of the last frame.
  app.ports.canvas.LetGoOfPicture();
  ReleaseSpriteSet(app.sprites);
  app.ports.window.StopTimer();
  SaveSettingsNow(app);
}

void SaveSettingsNow(App& app) {
  // A start that failed before the settings were read has nothing of its own to store, and
  // writing its empty defaults would wipe the table of earlier runs.
  if (app.settingsLoaded) {
    SaveSettingsOfTheRun(app);
  }
}

void HandleTimer(App& app) {
  if (app.world.state == PlayState::Playing) {
    if (app.replay) {
      FeedReplayTick(app);
    } else {
      RecordPlayingTick(app);
    }
  }
  ShellOutlet outlet(app);
  GameTick(app.world, outlet);
  KeepRoomAhead(app.recorder);
  if (StepCrashAnimation(app.world, app.sprites, app.ports.canvas, app.ports.window)) {
    if (app.replay) {
      EndReplay(app);
    } else {
      RecordCrashedGame(app);
    }
  }
}

bool TicksChangeNothing(const App& app) {
  return app.world.state != PlayState::Playing && app.world.crashActive == 0 &&
         HasRoomAhead(app.recorder);
}

std::int64_t MsToNextBeat(std::int64_t sinceStartMs, std::int64_t periodMs) {
  const std::int64_t intoPeriod = sinceStartMs % periodMs;
  return intoPeriod == 0 ? 0 : periodMs - intoPeriod;
}

void HandlePaint(App& app) {
  PaintWindow(app.sprites, app.ports.canvas);
}

}  // namespace dravik
