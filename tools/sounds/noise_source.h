#pragma once

#include <cstdint>

namespace dravik {

// White noise from a fixed seed (xorshift32), so every run of the generator draws the same.
struct NoiseSource {
  std::uint32_t state = 0x2545F491u;
};

// A value in [-1, 1).
inline double DrawNoise(NoiseSource& noise) {
  std::uint32_t x = noise.state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  noise.state = x;
  return static_cast<double>(x) / 2147483648.0 - 1.0;
}

}  // namespace dravik
