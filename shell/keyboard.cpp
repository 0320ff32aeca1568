#include "shell/keyboard.h"

#include "ports/command_ids.h"
#include "shell/replay_run.h"

namespace dravik {

namespace {

std::int32_t* HeldFlag(GameWorld& world, int virtualKey) {
  switch (virtualKey) {
    case VK_LEFT:
      return &world.leftHeld;
    case VK_UP:
      return &world.upHeld;
    case VK_RIGHT:
      return &world.rightHeld;
    case VK_DOWN:
      return &world.downHeld;
    default:
      return nullptr;
  }
}

// The command a character posts in this state; 0 for none.
int CommandForChar(signed char character, PlayState state) {
  switch (character) {
    case '/':
    case '?':
      return IDM_HOWTO;
    case '1':
      return state == PlayState::Stopped ? IDM_SLOW : 0;
    case '2':
      return state == PlayState::Stopped ? IDM_MEDIUM : 0;
    case '3':
      return state == PlayState::Stopped ? IDM_FAST : 0;
    case 'N':
    case 'n':
      return IDM_NEW;
    case 'P':
    case 'p':
      return IDM_PAUSE;
    case 'S':
    case 's':
      return IDM_STOP;
    default:
      return 0;
  }
}

}  // namespace

void HandleKey(App& app, int virtualKey, bool pressed) {
  MainWindowPort& window = app.ports.window;
  // F1 and F4 act on the release as well as on the press; F2 on the press only.
  if (virtualKey == VK_F1) {
    window.PostCommand(IDM_ABOUT);
  } else if (virtualKey == VK_F2) {
    if (pressed) {
      window.PostCommand(IDM_NEW);
    }
  } else if (virtualKey == VK_F4) {
    window.PostCommand(IDM_EXIT);
  }
  if (app.replay) {
    // Watching: Escape ends the replay, and the arrows do nothing.
    if (virtualKey == VK_ESCAPE && pressed) {
      EndReplay(app);
    }
    return;
  }
  // Outside Playing an arrow changes nothing, its release included: a key let go during a
  // pause stays held until the resume clears it.
  if (app.world.state != PlayState::Playing) {
    return;
  }
  if (std::int32_t* flag = HeldFlag(app.world, virtualKey)) {
    *flag = pressed ? 1 : 0;
  }
}

void HandleChar(App& app, signed char character) {
  if (const int command = CommandForChar(character, app.world.state); command != 0) {
    app.ports.window.PostCommand(command);
  }
}

void HandleFocusLoss(App& app) {
  if (app.world.state == PlayState::Playing) {
    app.ports.window.PostCommand(IDM_PAUSE);
  }
}

}  // namespace dravik
