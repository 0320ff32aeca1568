/*
 * Holds the game at Stopped around a box, counting open brackets so a waiting New is posted after
 * the last closes.
 */
#include "shell/modal_bracket.h"

#include "shell/held_new.h"

namespace dravik {

void OpenBracket(App& app) {
  app.savedState = app.world.state;
  app.world.state = PlayState::Stopped;
  ++app.openBrackets;
}

void CloseBracket(App& app) {
  --app.openBrackets;
  PostHeldNew(app);
}

void RestoreBracket(App& app) {
  app.world.state = app.savedState;
  CloseBracket(app);
}

}  // namespace dravik
