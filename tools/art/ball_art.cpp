/*
 * Shades a red ball as a lit dome, with nothing outside its radius; MakeBall renders it in a cell
 * and outlines it.
 */
#include "tools/art/ball_art.h"

#include <cmath>

#include "tools/art/shading.h"

namespace dravik::art {

namespace {

constexpr Colour kRed{0.90, 0.10, 0.08};

}  // namespace

Shader BallShader(double centreX, double centreY, double radius) {
  // Captured by copy, as the shader outlives this call.
  return [=](double x, double y) -> std::optional<Colour> {
    const double dx = (x - centreX) / radius;
    const double dy = (y - centreY) / radius;
    if (dx * dx + dy * dy > 1) {
      return std::nullopt;
    }
    const Normal n = DomeNormal(dx, dy);
    // The 0.28 keeps the unlit side from going black.
    return kRed * (0.28 + 0.85 * Diffuse(n)) + Colour{1, 0.9, 0.85} * (0.85 * Specular(n, 24));
  };
}

SpritePair MakeBall(double diameter) {
  SpritePair ball = RenderSprite(32, 32, BallShader(16, 16, diameter / 2));
  Outline(ball, 0.6);
  return ball;
}

}  // namespace dravik::art
