#pragma once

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
// Every paint request of the system.
void HandlePaint(App& app);

}  // namespace dravik
