#pragma once

#include "shell/app.h"

namespace dravik {

// A New given during a crash's explosion waits for its end, so that the crashed game's score
// is recorded with its own score and speed and the new game never reads "Stopped". It is
// posted once the explosion is over and no box is open any more: run inside an open box, the
// box's closing would put back the Stopped state it saved and freeze the new game.
void PostHeldNew(App& app);

}  // namespace dravik
