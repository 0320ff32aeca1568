/*
 * Draws the pictures that carry an alpha channel. The icon samples the ship and ball shaders
 * directly at the requested size, so each size is rendered afresh instead of being scaled from a
 * sprite. The cursor is decided pixel by pixel with an integer test, so its edges stay hard.
 */
#include "tools/art/icon_art.h"

#include <cmath>

#include "tools/art/ball_art.h"
#include "tools/art/colour.h"
#include "tools/art/shading.h"
#include "tools/art/ship_art.h"

namespace dravik::art {

namespace {

constexpr Pixel kClear = 0x00000000u;

// Whatever Pack leaves in the top byte is cleared before the alpha goes in; an alpha of 0.5 rounds
// to 128, giving 0x80 there.
Pixel WithAlpha(Colour c, double alpha) {
  const auto a = static_cast<Pixel>(std::lround(Clamp01(alpha) * 255));
  return (Pack(c) & 0x00ffffffu) | a << 24;
}

}  // namespace

Bitmap MakeIcon(int size) {
  const double half = size / 2.0;
  const Shader ship = ShipShader(7, half, half + size * 0.03, size / 34.0);
  const Shader ball = BallShader(size * 0.22, size * 0.80, size * 0.085);
  Bitmap icon(size, size, kClear);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // 4 x 4 samples: the disc's edge fades into the transparency.
      Colour sum;
      int hits = 0;
      for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
          const double sx = x + (i + 0.5) / 4;
          const double sy = y + (j + 0.5) / 4;
          const double r = std::hypot(sx - half, sy - half) / half;
          if (r > 1) {
            continue;
          }
          ++hits;
          Colour c = r > 0.9 ? Colour{0.30, 0.45, 0.85}
                             : Mix(Colour{0.05, 0.07, 0.20}, Colour{0.02, 0.02, 0.07}, r);
          if (auto s = ship(sx, sy)) {
            c = *s;
          } else if (auto b = ball(sx, sy)) {
            c = *b;
          }
          sum = sum + c;
        }
      }
      // The colour is averaged over the hits alone and the alpha carries the coverage; dividing by
      // 16 would darken the rim as well. Pixels without a hit stay clear, which also avoids
      // dividing by zero.
      if (hits > 0) {
        icon.at(x, y) = WithAlpha(sum * (1.0 / hits), hits / 16.0);
      }
    }
  }
  return icon;
}

Bitmap MakeCursor() {
  constexpr int kSize = 32;
  constexpr int c = kCursorHotSpot;
  Bitmap cursor(kSize, kSize, kClear);
  const auto isLine = [&](int x, int y) {
    const int ax = std::abs(x - c);
    const int ay = std::abs(y - c);
    // The arms start 4 pixels out and the outline takes distance 3, the dot's own outline distance
    // 1, so the pixel at distance 2 stays transparent.
    const bool arm = (x == c && ay >= 4 && ay <= 12) || (y == c && ax >= 4 && ax <= 12);
    const bool dot = x == c && y == c;
    return arm || dot;
  };
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (isLine(x, y)) {
        cursor.at(x, y) = kWhite;
        continue;
      }
      bool touches = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          touches = touches || isLine(x + dx, y + dy);
        }
      }
      if (touches) {
        cursor.at(x, y) = kBlack;
      }
    }
  }
  return cursor;
}

}  // namespace dravik::art
