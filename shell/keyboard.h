#pragma once

#include "shell/app.h"

namespace dravik {

void HandleKey(App& app, int virtualKey, bool pressed);
// The character is 8-bit and signed: only 7-bit characters can match a key.
void HandleChar(App& app, signed char character);
void HandleFocusLoss(App& app);

}  // namespace dravik
