#pragma once

#include <functional>

#include "game/tick_outlet.h"
#include "shell/app.h"

namespace dravik {

// The shell's side of a tick: the score text to the score pane, the frame to the screen, the
// cues to the speaker, and the crash's menus. watchCue, when given, sees every cue raised,
// whatever the Sound switch says.
class ShellOutlet : public TickOutlet {
 public:
  ShellOutlet(App& app, const std::function<void(Cue)>& watchCue)
      : app_(app), watchCue_(watchCue) {}

  void ShowScore(std::string_view scoreText) override;
  void ShowFrame(const GameWorld& world) override;
  void RaiseCue(Cue cue) override;
  void SetCrashMenus() override;

 private:
  App& app_;
  const std::function<void(Cue)>& watchCue_;
};

}  // namespace dravik
