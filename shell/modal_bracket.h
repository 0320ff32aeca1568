#pragma once

#include "shell/app.h"

namespace dravik {

// Around every box and dialog but the Clear High Scores question: the game is held at
// Stopped while it is open, since ticks keep arriving through the box's own event loop.
// savedState is one variable, not a stack: a bracket opened inside another overwrites it.
void OpenBracket(App& app);
// Leaves the state to the caller (New and Stop decide it themselves). When the outermost
// bracket closes it hands on a New that waited for an explosion which ended meanwhile.
void CloseBracket(App& app);
// Closes the bracket and puts back the state it held when it opened.
void RestoreBracket(App& app);

}  // namespace dravik
