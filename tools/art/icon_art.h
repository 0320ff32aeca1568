#pragma once

#include "ports/bitmap.h"

namespace dravik::art {

// The window's icon: the ship in a disc of space, transparent round it (ARGB).
Bitmap MakeIcon(int size);

// CURSOR, 32 x 32 ARGB with its hot spot at (16, 16): a white crosshair outlined in black,
// transparent elsewhere.
inline constexpr int kCursorHotSpot = 16;
Bitmap MakeCursor();

}  // namespace dravik::art
