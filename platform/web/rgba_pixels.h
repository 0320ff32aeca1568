#pragma once

#include <cstdint>
#include <vector>

#include "ports/bitmap.h"

namespace dravik {

// The top-left width x height of the bitmap as the RGBA bytes a canvas takes, opaque.
void ToRgba(const Bitmap& bitmap, int width, int height, std::vector<std::uint8_t>& rgba);

// A picture shown again and again, kept as RGBA bytes beside the pixels they were made from:
// each frame converts only the pixels that changed since the last (a frame of the game is
// its fixed background with a few sprites on it).
struct RgbaFrame {
  std::vector<Pixel> source;  // the pixels the bytes were made from
  std::vector<std::uint8_t> rgba;
  int width = 0;
  int height = 0;
};

// The smallest rectangle that holds every pixel that changed; empty when none did.
struct ChangedRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The top-left width x height of the bitmap into the frame; all of it when the frame had
// another size.
ChangedRect UpdateRgba(const Bitmap& bitmap, int width, int height, RgbaFrame& frame);

}  // namespace dravik
