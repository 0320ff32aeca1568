/*
 * Posts a waiting New once, when no explosion runs and no bracket is open.
 */
#include "shell/held_new.h"

#include "ports/command_ids.h"

namespace dravik {

void PostHeldNew(App& app) {
  if (!app.newHeldDuringCrash || app.world.crashActive != 0 || app.openBrackets > 0) {
    return;
  }
  app.newHeldDuringCrash = false;
  app.ports.window.PostCommand(IDM_NEW);
}

}  // namespace dravik
