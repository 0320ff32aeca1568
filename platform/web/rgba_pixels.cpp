#include "platform/web/rgba_pixels.h"

#include <algorithm>
#include <cstring>

namespace dravik {
namespace {

// 0xAARRGGBB to the bytes R, G, B, 255 of a little-endian word: one swap of the outer bytes,
// which the compiler turns into a few vector operations per row.
constexpr std::uint32_t CanvasWord(Pixel pixel) {
  return ((pixel >> 16) & 0xffu) | (pixel & 0xff00u) | ((pixel & 0xffu) << 16) | 0xff000000u;
}

}  // namespace

void ToRgba(const Bitmap& bitmap, int width, int height, std::vector<std::uint8_t>& rgba) {
  width = std::min(width, bitmap.width);
  height = std::min(height, bitmap.height);
  const auto columns = static_cast<std::size_t>(width);
  rgba.resize(columns * static_cast<std::size_t>(height) * 4);
  std::vector<std::uint32_t> row(columns);
  for (int y = 0; y < height; ++y) {
    const Pixel* from =
        &bitmap.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width)];
    for (std::size_t x = 0; x < columns; ++x) {
      row[x] = CanvasWord(from[x]);
    }
    std::memcpy(&rgba[static_cast<std::size_t>(y) * columns * 4], row.data(), columns * 4);
  }
}

}  // namespace dravik
