#pragma once

#include "tools/art/sprite_renderer.h"

namespace dravik::art {

// The player's ship pointing along facing 0..7 (right, then clockwise in 45 degree steps),
// centred at (centreX, centreY) and `scale` times the size of its 32 x 32 sprite.
Shader ShipShader(int facing, double centreX, double centreY, double scale);

// SHIPn / MONOSHIPn for facing n - 1.
SpritePair MakeShip(int facing);

}  // namespace dravik::art
