#include "shell/shell_outlet.h"

#include "render/frame.h"
#include "shell/commands.h"
#include "shell/game_recording.h"
#include "sound/cues.h"

namespace dravik {

void ShellOutlet::ShowScore(std::string_view scoreText) {
  app_.ports.window.SetPaneText(Pane::Score, scoreText);
}

void ShellOutlet::ShowFrame(const GameWorld& world) {
  DrawFrame(app_.sprites, world, app_.ports.canvas);
}

void ShellOutlet::RaiseCue(Cue cue) {
  PlayCue(app_.switches, app_.ports.audio, cue);
}

void ShellOutlet::SetCrashMenus() {
  // Only a crash calls this, in the tick of the crash: the speed is still the one the game
  // was played at, and the level recorded at the explosion's end is taken from it.
  app_.crashSpeed = app_.world.speed;
  if (!app_.replay) {
    EndRecordedGameByCrash(app_);
  }
  SetStoppedMenus(app_.ports.window);
}

}  // namespace dravik
