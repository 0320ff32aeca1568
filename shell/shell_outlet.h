#pragma once

#include "game/tick_outlet.h"
#include "shell/app.h"

namespace dravik {

// The shell's side of a tick: the score text to the score pane, the frame to the screen, the
// cues to the speaker, and the crash's menus.
class ShellOutlet : public TickOutlet {
 public:
  explicit ShellOutlet(App& app) : app_(app) {}

  void ShowScore(std::string_view scoreText) override;
  void ShowFrame(const GameWorld& world) override;
  void RaiseCue(Cue cue) override;
  void SetCrashMenus() override;

 private:
  App& app_;
};

}  // namespace dravik
