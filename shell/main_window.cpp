#include "shell/main_window.h"

#include "game/tick.h"
#include "platform/command_ids.h"
#include "render/crash_animation.h"
#include "render/frame.h"
#include "render/sprite_set.h"
#include "shell/dialogs.h"
#include "shell/held_new.h"
#include "shell/menus.h"
#include "shell/pane_texts.h"
#include "shell/shell_outlet.h"
#include "sound/music.h"
#include "store/high_scores.h"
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
  RecordHighScore(app.highScores, app.world.score, app.crashSpeed, app.world.state, app.savedState,
                  app.ports.window, [&app](DialogPort& dialog, DialogMessage message, int id) {
                    return EnterNameDlgProc(app.highScores.newEntry, dialog, message, id);
                  });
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
    window.ShowMessage("No Timers Available", "DRAVIK Info", MessageIcon::Warning);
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
  app.settingsLoaded = true;
  ShowSwitchMarks(app);
  return true;
}

void HandleDestroy(App& app) {
  StopMusic(app.ports.audio);
  ReleaseSpriteSet(app.sprites);
  app.ports.window.StopTimer();
  // A start that failed before the settings were read has nothing of its own to store, and
  // writing its empty defaults would wipe the table of earlier runs.
  if (app.settingsLoaded) {
    SaveSettings(app.highScores, app.switches, app.ports.registry);
  }
}

void HandleTimer(App& app) {
  HandleTimer(app, {});
}

void HandleTimer(App& app, const std::function<void(Cue)>& watchCue) {
  ShellOutlet outlet(app, watchCue);
  GameTick(app.world, outlet);
  if (StepCrashAnimation(app.world, app.sprites, app.ports.canvas, app.ports.window)) {
    RecordCrashedGame(app);
  }
}

void HandlePaint(App& app) {
  PaintWindow(app.sprites, app.ports.canvas);
}

}  // namespace dravik
