#pragma once

#include "shell/app.h"

namespace dravik {

// The page's side of bench/web: the timer handler of a game in play, the game tick, the score
// text, composing the frame and putting it on the page's canvas, as the window's own
// benchmark times it (bench/qt). A crash starts the next game at once.
void RunTickBench(App& app, int ticks);

}  // namespace dravik
