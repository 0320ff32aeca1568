#pragma once

#include "platform/canvas_port.h"
#include "platform/main_window_port.h"
#include "platform/resource_port.h"
#include "render/bitmap.h"

namespace dravik {

// The pictures the playfield is drawn from, the back buffer and the drawing surfaces.
// (The members are filled in by the render layer.)
struct SpriteSet {};

// True when the set is complete. On false the window's creation fails; what was made
// stays in the set until ReleaseSpriteSet.
bool CreateSpriteSet(SpriteSet& set, int facing, CanvasPort& canvas, ResourcePort& resources,
                     MainWindowPort& window);
// Frees exactly what CreateSpriteSet made, once; safe after a failed creation.
void ReleaseSpriteSet(SpriteSet& set);

}  // namespace dravik
