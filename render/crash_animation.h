#pragma once

#include "game/world.h"
#include "ports/canvas_port.h"
#include "ports/main_window_port.h"
#include "render/sprite_set.h"

namespace dravik {

// One tick of a running explosion. Returns true in the tick it ends, once the last frame
// stays in the back buffer and the status pane reads "Stopped": the caller then records
// the high score.
bool StepCrashAnimation(GameWorld& world, SpriteSet& set, CanvasPort& canvas,
                        MainWindowPort& window);

}  // namespace dravik
