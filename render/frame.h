#pragma once

#include "game/world.h"
#include "ports/canvas_port.h"
#include "render/sprite_set.h"

namespace dravik {

// The bevelled frames of the panel strip below the playfield, in client coordinates.
inline constexpr Rect panelRect{0, 320, 320, 384};
inline constexpr Rect scoreRect{3, 323, 317, 351};
inline constexpr Rect statusRect{3, 352, 317, 381};

inline constexpr int kRockSize = 36;
inline constexpr int kSpriteSize = 32;  // the ship and both sweepers

// Composes the playfield in the back buffer and shows it in one copy.
void DrawFrame(SpriteSet& set, const GameWorld& world, CanvasPort& canvas);
// A paint request: the back buffer, then the panel frames.
void PaintWindow(const SpriteSet& set, CanvasPort& canvas);

}  // namespace dravik
