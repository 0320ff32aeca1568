#include "sim/simulation.h"

#include <vector>

#include "ports/command_ids.h"
#include "shell/commands.h"
#include "shell/keyboard.h"
#include "shell/main_window.h"
#include "sim/trace.h"

namespace dravik {

Simulation::Simulation()
    : app_(Ports{platform_.window, canvas_, platform_.resources, speaker_, platform_.registry,
                 platform_.recordings}) {
  // A long run would otherwise keep every call it ever made.
  platform_.log.recording = false;
  platform_.window.keepDialogs = false;
  platform_.window.defaultAnswer = true;
  platform_.window.commandHandler = [this](int commandId) { HandleCommand(app_, commandId); };
  platform_.window.destroyHandler = [this] { HandleDestroy(app_); };
  app_.switches.soundOn = 1;  // kept, as no stored Sound value overrides it
  started_ = HandleCreate(app_);
}

Simulation::~Simulation() {
  if (!platform_.window.destroyed()) {
    platform_.window.destroyHandler();
  }
}

void Simulation::Command(int commandId) {
  // A grayed menu item cannot be chosen: the speed stays as it is during a game.
  if (platform_.window.IsEnabled(commandId)) {
    HandleCommand(app_, commandId);
  }
  platform_.window.RunPosted();
}

void Simulation::Tick(const std::function<void(std::string)>& traceLine) {
  HandleTimer(app_);
  const std::vector<Cue> cues = speaker_.TakeCues();
  ++ticks_;
  // The line shows the world as the timer handler left it; the commands posted during the
  // tick (a New held over an explosion) run after it, as the event loop would run them.
  traceLine(FormatTraceLine(ticks_, app_.world, cues));
  platform_.window.RunPosted();
}

void Simulation::Run(const SimCommand& command, const std::function<void(std::string)>& traceLine) {
  using Kind = SimCommand::Kind;
  switch (command.kind) {
    case Kind::New:
      Command(IDM_NEW);
      break;
    case Kind::Stop:
      Command(IDM_STOP);
      break;
    case Kind::Pause:
      Command(IDM_PAUSE);
      break;
    case Kind::Speed:
      Command(command.value == kSlowSpeed     ? IDM_SLOW
              : command.value == kMediumSpeed ? IDM_MEDIUM
                                              : IDM_FAST);
      break;
    case Kind::Press:
    case Kind::Release:
      HandleKey(app_, static_cast<int>(command.value), command.kind == Kind::Press);
      platform_.window.RunPosted();
      break;
    case Kind::Tick:
      for (std::int64_t i = 0; i < command.value; ++i) {
        Tick(traceLine);
      }
      break;
  }
}

}  // namespace dravik
