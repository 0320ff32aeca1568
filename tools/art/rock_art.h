#pragma once

#include "tools/art/sprite_renderer.h"

namespace dravik::art {

// The rock, centred at (centreX, centreY) and `scale` times the size of its 36 x 36 sprite.
Shader RockShader(double centreX, double centreY, double scale);

// ROCK / MONOROCK.
SpritePair MakeRock();

}  // namespace dravik::art
