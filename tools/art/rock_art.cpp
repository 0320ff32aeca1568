/*
 * Computes the rock's colour at a point from an outline, a bumpy dome, mottled stone and a table
 * of craters. RockShader scales the point into the rock's own units, rejects it outside
 * EdgeRadius, then multiplies the stone colour by the light. MakeRock samples that shader into a
 * sprite and darkens its edge.
 */
#include "tools/art/rock_art.h"

#include <array>
#include <cmath>

#include "tools/art/noise.h"
#include "tools/art/shading.h"

namespace dravik::art {

namespace {

constexpr std::uint32_t kRockSeed = 1801;
constexpr Colour kStoneLight{0.58, 0.50, 0.41};
constexpr Colour kStoneDark{0.36, 0.32, 0.29};

struct Crater {
  double x;
  double y;
  double radius;
};

// Offsets from the rock's centre, in sprite pixels. No two craters overlap, rims included; if they
// did, the earlier entry would win in CraterLight.
constexpr std::array<Crater, 5> kCraters = {
    {{-4.5, -5.0, 3.8}, {5.2, 3.4, 4.4}, {-6.0, 6.2, 2.6}, {6.4, -6.8, 2.2}, {-0.5, 10.0, 1.8}}};

// Lumpy, not round: a few waves of different lengths round the edge.
double EdgeRadius(double angle) {
  // The waves add at most 3.65 either way, so the radius stays between 9.95 and 17.25, inside the
  // sprite's half width of 18.
  return 13.6 + 1.5 * std::sin(3 * angle + 0.7) + 1.0 * std::sin(5 * angle + 2.1) +
         0.7 * std::sin(7 * angle + 4.0) + 0.45 * std::sin(11 * angle + 1.3);
}

double Bumps(double x, double y) {
  return FractalNoise(x / 4.5 + 10, y / 4.5 + 10, 3, kRockSeed);
}

// How the craters change the light at a point: bowls lit on the far wall, rims on the near.
double CraterLight(double x, double y) {
  // A unit vector pointing down and right on the screen, opposite to kLightX and kLightY. Bowls
  // therefore run from about 0.23 at the upper left to 1.33 at the lower right.
  const double toLightX = 0.63;
  const double toLightY = 0.77;
  for (const Crater& c : kCraters) {
    const double dx = (x - c.x) / c.radius;
    const double dy = (y - c.y) / c.radius;
    const double r = std::hypot(dx, dy);
    if (r <= 1.0) {
      // Inside the bowl the wall facing the light lies away from it.
      return 0.78 + 0.55 * (dx * toLightX + dy * toLightY);
    }
    if (r <= 1.3) {
      // Dividing by r leaves only the direction, so the rim's light varies from 0.65 to 1.35
      // whatever the distance.
      return 1.0 - 0.35 * (dx * toLightX + dy * toLightY) / r;
    }
  }
  return 1.0;
}

}  // namespace

Shader RockShader(double centreX, double centreY, double scale) {
  return [=](double px, double py) -> std::optional<Colour> {
    const double x = (px - centreX) / scale;
    const double y = (py - centreY) / scale;
    const double r = std::hypot(x, y);
    if (r > EdgeRadius(std::atan2(y, x))) {
      return std::nullopt;
    }
    constexpr double kDome = 17.0;
    constexpr double kStep = 0.35;
    const double slopeX = (Bumps(x + kStep, y) - Bumps(x - kStep, y)) / (2 * kStep);
    const double slopeY = (Bumps(x, y + kStep) - Bumps(x, y - kStep)) / (2 * kStep);
    Normal n = DomeNormal(x / kDome, y / kDome);
    // Ground rising towards +x leans the normal towards -x, hence the subtraction.
    n = Normalised({n.x - 2.2 * slopeX, n.y - 2.2 * slopeY, n.z});
    const double tone = FractalNoise(x / 6 + 3, y / 6 + 7, 3, kRockSeed + 9);
    const Colour albedo = Mix(kStoneDark, kStoneLight, SmoothStep(0.3, 0.7, tone));
    const double light = (0.22 + 0.9 * Diffuse(n)) * CraterLight(x, y);
    return albedo * light;
  };
}

SpritePair MakeRock() {
  SpritePair rock = RenderSprite(36, 36, RockShader(18, 18, 1.0));
  Outline(rock, 0.6);
  return rock;
}

}  // namespace dravik::art
