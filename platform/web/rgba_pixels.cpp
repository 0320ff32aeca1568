#include "platform/web/rgba_pixels.h"

#include <algorithm>

namespace dravik {

void ToRgba(const Bitmap& bitmap, int width, int height, std::vector<std::uint8_t>& rgba) {
  width = std::min(width, bitmap.width);
  height = std::min(height, bitmap.height);
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  std::size_t at = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Pixel pixel = bitmap.at(x, y);
      rgba[at++] = static_cast<std::uint8_t>(pixel >> 16);
      rgba[at++] = static_cast<std::uint8_t>(pixel >> 8);
      rgba[at++] = static_cast<std::uint8_t>(pixel);
      rgba[at++] = 0xff;
    }
  }
}

}  // namespace dravik
