#include "shell/menus.h"

#include "game/world.h"
#include "ports/command_ids.h"
#include "shell/commands.h"

namespace dravik {

// Only these five items ever change; the order of the calls is kept as the menus always
// made them.
void SetPlayingMenus(MainWindowPort& window) {
  window.EnableMenuItem(IDM_SLOW, false);
  window.EnableMenuItem(IDM_MEDIUM, false);
  window.EnableMenuItem(IDM_FAST, false);
  window.EnableMenuItem(IDM_STOP, true);
  window.EnableMenuItem(IDM_PAUSE, true);
}

void SetStoppedMenus(MainWindowPort& window) {
  window.EnableMenuItem(IDM_SLOW, true);
  window.EnableMenuItem(IDM_MEDIUM, true);
  window.EnableMenuItem(IDM_FAST, true);
  window.EnableMenuItem(IDM_STOP, false);
  window.EnableMenuItem(IDM_PAUSE, false);
}

void CheckSpeedMarks(MainWindowPort& window, std::int32_t speed) {
  window.CheckMenuItem(IDM_SLOW, speed == kSlowSpeed);
  window.CheckMenuItem(IDM_MEDIUM, speed == kMediumSpeed);
  window.CheckMenuItem(IDM_FAST, speed == kFastSpeed);
}

}  // namespace dravik
