#pragma once

#include <algorithm>
#include <cmath>

#include "ports/bitmap.h"

namespace dravik::art {

// A colour while it is being worked out: linear-ish 0..1 channels, packed only at the end.
struct Colour {
  double r = 0;
  double g = 0;
  double b = 0;
};

inline Colour operator*(Colour c, double k) {
  return {c.r * k, c.g * k, c.b * k};
}
inline Colour operator+(Colour a, Colour b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}

inline Colour Mix(Colour a, Colour b, double t) {
  return a * (1 - t) + b * t;
}

inline double Clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}

inline Pixel Pack(Colour c) {
  const auto channel = [](double v) { return static_cast<Pixel>(std::lround(Clamp01(v) * 255.0)); };
  return kBlack | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

inline Colour Unpack(Pixel p) {
  return {static_cast<double>((p >> 16) & 0xff) / 255.0,
          static_cast<double>((p >> 8) & 0xff) / 255.0, static_cast<double>(p & 0xff) / 255.0};
}

// Packing never yields pure black for a lit pixel: the masked drawing would show it as a
// hole only if the mask were wrong, but a player reads a black speck inside a sprite as one.
inline Pixel PackOpaque(Colour c) {
  const Pixel p = Pack(c);
  return p == kBlack ? (kBlack | 0x010101u) : p;
}

}  // namespace dravik::art
