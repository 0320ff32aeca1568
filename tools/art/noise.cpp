/*
 * Turns integer lattice points into repeatable pseudo-random values and blends them into smooth
 * noise. FractalNoise sums ValueNoise at doubling frequencies, and ValueNoise blends four Hash01
 * corners. No state is kept, so equal arguments give equal results.
 */
#include "tools/art/noise.h"

#include <cmath>

namespace dravik::art {

double Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // Keeping 24 bits makes the largest result 16777215 / 16777216, so 1 is never reached.
  return static_cast<double>(h >> 8) / static_cast<double>(1u << 24);
}

namespace {

double Smooth(double t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

double ValueNoise(double x, double y, std::uint32_t seed) {
  // Floor, not truncation, keeps cells continuous below zero: -0.25 lies in cell -1 at offset
  // 0.75.
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const auto ix = static_cast<std::int32_t>(fx);
  const auto iy = static_cast<std::int32_t>(fy);
  const double tx = Smooth(x - fx);
  const double ty = Smooth(y - fy);
  const double a = Hash01(ix, iy, seed);
  const double b = Hash01(ix + 1, iy, seed);
  const double c = Hash01(ix, iy + 1, seed);
  const double d = Hash01(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double FractalNoise(double x, double y, int octaves, std::uint32_t seed) {
  double sum = 0;
  double weight = 0;
  double strength = 1;
  double scale = 1;
  for (int i = 0; i < octaves; ++i) {
    sum += strength * ValueNoise(x * scale, y * scale, seed + static_cast<std::uint32_t>(i) * 101u);
    weight += strength;
    strength *= 0.5;
    scale *= 2;
  }
  // Dividing by the summed strengths (1.75 for three octaves) keeps the range; octaves must be at
  // least 1.
  return sum / weight;
}

}  // namespace dravik::art
