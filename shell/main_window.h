#pragma once

#include <functional>

#include "game/tick_outlet.h"
#include "shell/app.h"

namespace dravik {

// The main window's handlers. The platform calls exactly these, one at a time.

// False when the window cannot be made; HandleDestroy runs afterwards all the same.
bool HandleCreate(App& app);
void HandleDestroy(App& app);
// Every tick of timer 1: the game tick, then the explosion step.
void HandleTimer(App& app);
// The same tick, with every cue the simulation raises also shown to watchCue, whatever the
// Sound switch says (the headless simulator traces them).
void HandleTimer(App& app, const std::function<void(Cue)>& watchCue);
// Every paint request of the system.
void HandlePaint(App& app);

}  // namespace dravik
