#pragma once

#include <cstdint>

namespace dravik::art {

// Deterministic noise of our own, so that the generator makes the same pictures on every
// machine and every run.

// A well-mixed value in [0, 1) for an integer lattice point and a seed.
double Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Smooth value noise in [0, 1).
double ValueNoise(double x, double y, std::uint32_t seed);
// Several octaves of value noise, each half as strong and twice as fine; in [0, 1).
double FractalNoise(double x, double y, int octaves, std::uint32_t seed);

}  // namespace dravik::art
