#pragma once

#include <algorithm>
#include <cmath>

namespace dravik::art {

// One light for every picture, from the upper left and in front, fixed on the screen: a
// turning ship keeps its shadow on the same side, as a real one would.
inline constexpr double kLightX = -0.45;
inline constexpr double kLightY = -0.55;
inline constexpr double kLightZ = 0.70;

struct Normal {
  double x = 0;
  double y = 0;
  double z = 1;
};

inline Normal Normalised(Normal n) {
  const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  return {n.x / length, n.y / length, n.z / length};
}

// The normal of a dome of radius 1 over the offset (dx, dy) from its centre.
inline Normal DomeNormal(double dx, double dy) {
  const double z2 = 1 - dx * dx - dy * dy;
  return Normalised({dx, dy, std::sqrt(std::max(z2, 0.02))});
}

inline double Diffuse(Normal n) {
  const double l = std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ);
  return std::max(0.0, (n.x * kLightX + n.y * kLightY + n.z * kLightZ) / l);
}

// A highlight seen from straight above, sharper with a larger power.
inline double Specular(Normal n, double power) {
  const double l = std::sqrt(kLightX * kLightX + kLightY * kLightY + kLightZ * kLightZ);
  const double lx = kLightX / l;
  const double ly = kLightY / l;
  const double lz = kLightZ / l;
  const double d = n.x * lx + n.y * ly + n.z * lz;
  const double rz = 2 * d * n.z - lz;  // the reflected light, towards the viewer
  return std::pow(std::max(0.0, rz), power);
}

inline double SmoothStep(double edge0, double edge1, double v) {
  const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

}  // namespace dravik::art
