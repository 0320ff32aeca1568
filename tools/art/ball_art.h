#pragma once

#include "tools/art/sprite_renderer.h"

namespace dravik::art {

// A red sweeper ball of the given diameter, centred in a 32 x 32 cell (BALL1 22, BALL2 10).
SpritePair MakeBall(double diameter);

// The same ball as a shader, for pictures that place it elsewhere.
Shader BallShader(double centreX, double centreY, double radius);

}  // namespace dravik::art
