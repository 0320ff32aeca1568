#pragma once

#include "game/world.h"
#include "platform/canvas_port.h"
#include "render/sprite_set.h"

namespace dravik {

// Composes the playfield in the back buffer and shows it in one copy.
void DrawFrame(SpriteSet& set, const GameWorld& world, CanvasPort& canvas);
// A paint request: the back buffer, then the panel frames.
void PaintWindow(const SpriteSet& set, CanvasPort& canvas);

}  // namespace dravik
