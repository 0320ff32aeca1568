#pragma once

#include <cstdint>

#include "shell/app.h"

namespace dravik {

// The main window's handlers. The platform calls exactly these, one at a time.

// False when the window cannot be made; HandleDestroy runs afterwards all the same.
bool HandleCreate(App& app);
void HandleDestroy(App& app);
// What HandleDestroy stores, stored now, with the game left as it is: for a platform whose
// window can go without a destroy (a browser tab that is closed or reloaded).
void SaveSettingsNow(App& app);
// Every tick of timer 1: the game tick, then the explosion step.
void HandleTimer(App& app);
// True when a tick now would change nothing: no game is being played or watched, no explosion
// runs, and the recorder has its room ahead. Only a handler can end that, so while it holds a
// platform may let its timer rest, and take up the same beat again after the next handler
// that ends it: nothing the player sees or the game does can tell.
bool TicksChangeNothing(const App& app);
// How long from `sinceStartMs` after the timer's start to its next beat, on a beat of
// `periodMs`: none when on one. A timer that wakes from its rest waits this long.
std::int64_t MsToNextBeat(std::int64_t sinceStartMs, std::int64_t periodMs);
// Every paint request of the system.
void HandlePaint(App& app);

}  // namespace dravik
