#pragma once

#include <cstdint>
#include <vector>

#include "render/aligned_allocator.h"

namespace dravik {

// A picture in the display's format: width x height pixels, rows top to bottom, each pixel
// 0xffRRGGBB. The alpha byte is always 0xff in colour pictures; a mask is kWhite (every bit
// set) where its sprite is transparent and kBlack where it is opaque, so AND-then-OR drawing
// works on the raw pixel values.
using Pixel = std::uint32_t;
inline constexpr Pixel kBlack = 0xff000000u;
inline constexpr Pixel kWhite = 0xffffffffu;

// Every picture's pixels start on a cache line, so whole-picture copies run at full speed.
inline constexpr std::size_t kPixelAlignment = 64;
using PixelStorage = std::vector<Pixel, AlignedAllocator<Pixel, kPixelAlignment>>;

struct Bitmap {
  int width = 0;
  int height = 0;
  PixelStorage pixels;  // width * height, row-major

  Bitmap() = default;
  Bitmap(int w, int h, Pixel fill = kBlack)
      : width(w),
        height(h),
        pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  Pixel& at(int x, int y) { return pixels[Index(x, y)]; }
  Pixel at(int x, int y) const { return pixels[Index(x, y)]; }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
};

}  // namespace dravik
