#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ports/command_ids.h"
#include "replay/recording.h"
#include "shell/keyboard.h"
#include "sim/trace.h"
#include "sound/cues.h"
#include "tests/shell/headless_app.h"

namespace dravik {

// A player at the headless window: sound on so that the cues can be traced, every question
// answered Yes, every name "Tester". Each tick's trace line is kept as the simulator prints it.
class PlayedGames {
 public:
  PlayedGames() {
    app.app.switches.soundOn = 1;
    app.window().defaultAnswer = true;
    app.Create();
  }

  void Command(int commandId) {
    HandleCommand(app.app, commandId);
    app.window().RunPosted();
  }
  void Key(int virtualKey, bool pressed) {
    HandleKey(app.app, virtualKey, pressed);
    app.window().RunPosted();
  }
  void Tick() {
    app.window().ScriptDialog("EnterName", DialogScript{{IDOK}, {{1001, "Tester"}}});
    HandleTimer(app.app);
    ++ticks_;
    if (app.app.world.state == PlayState::Playing || app.app.world.crashActive != 0) {
      gameTrace.push_back(FormatTraceLine(gameTicks_ + 1, app.app.world, NewCues()));
      ++gameTicks_;
    } else {
      NewCues();
    }
    app.window().RunPosted();
  }
  // The trace of the game from its New, tick 1 first, as a fresh simulator would number it.
  void StartGame() {
    gameTrace.clear();
    gameTicks_ = 0;
    Command(IDM_NEW);
  }
  bool Playing() const { return app.app.world.state == PlayState::Playing; }
  bool Exploding() const { return app.app.world.crashActive != 0; }
  const Recording& recording() const { return app.app.recorder.recording; }

  HeadlessApp app;
  std::vector<std::string> gameTrace;  // the playing ticks and the crash tick

 private:
  std::vector<Cue> NewCues() {
    std::vector<Cue> cues;
    const auto& waves = app.platform.audio.waves();
    for (; wavesSeen_ < waves.size(); ++wavesSeen_) {
      for (const Cue cue : {Cue::Crash, Cue::NewRock, Cue::RockSwept}) {
        if (CueFileName(cue) == waves[wavesSeen_]) {
          cues.push_back(cue);
        }
      }
    }
    return cues;
  }

  std::int64_t ticks_ = 0;
  std::int64_t gameTicks_ = 0;
  std::size_t wavesSeen_ = 0;
};

}  // namespace dravik
