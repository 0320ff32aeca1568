#include "platform/web/rgba_pixels.h"

#include <algorithm>
#include <cstring>

namespace dravik {
namespace {

// Two pixels 0xAARRGGBB, side by side in a 64-bit word, to the bytes R, G, B, 255 of each in
// little-endian order: the outer bytes of each half swap places. WebAssembly has 64-bit
// integers, so a pair costs what one pixel would.
constexpr std::uint64_t kLowBytes = 0x000000ff000000ffull;
constexpr std::uint64_t kGreens = 0x0000ff000000ff00ull;
// Sets each alpha byte to 255; the source's own top byte is dropped.
constexpr std::uint64_t kOpaque = 0xff000000ff000000ull;

// For one pixel, 0x00112233 becomes 0xff332211, which lies in memory as 11 22 33 ff. The mask
// after the right shift also removes the bits that slide from the upper pixel into the lower one.
constexpr std::uint64_t CanvasWords(std::uint64_t pair) {
  return ((pair >> 16) & kLowBytes) | (pair & kGreens) | ((pair & kLowBytes) << 16) | kOpaque;
}

constexpr std::uint32_t CanvasWord(Pixel pixel) {
  // The upper half of the word is an empty pixel here, and the cast cuts it off.
  return static_cast<std::uint32_t>(CanvasWords(pixel));
}

std::uint64_t LoadPair(const Pixel* at) {
  std::uint64_t pair;
  // Copying avoids a misaligned 64-bit read, as a pair may start at any pixel.
  std::memcpy(&pair, at, sizeof pair);
  return pair;
}

void StorePair(Pixel* at, std::uint64_t pair) {
  std::memcpy(at, &pair, sizeof pair);
}

void RowToRgba(const Pixel* from, std::size_t columns, std::uint8_t* to) {
  std::size_t x = 0;
  // Written as x + 2 <= columns because columns - 2 would wrap around for a width of 0 or 1.
  for (; x + 2 <= columns; x += 2) {
    const std::uint64_t pair = CanvasWords(LoadPair(from + x));
    std::memcpy(to + x * 4, &pair, sizeof pair);
  }
  // The last pixel of an odd width has no partner.
  if (x < columns) {
    const std::uint32_t word = CanvasWord(from[x]);
    std::memcpy(to + x * 4, &word, sizeof word);
  }
}

// The columns [first, last] of a row that changed, to the pair of pixels: a pixel beside a
// changed one may be put again as it was.
struct ChangedColumns {
  std::size_t first = 0;
  std::size_t last = 0;
  bool any = false;

  void Add(std::size_t from, std::size_t to) {
    if (!any) {
      first = from;
      any = true;
    }
    last = to;
  }
};

// Converts the pixels of the row that differ from the kept ones, and keeps them.
ChangedColumns UpdateRow(const Pixel* from, std::size_t columns, Pixel* kept,
                         std::uint8_t* to) {
  ChangedColumns changed;
  std::size_t x = 0;
  for (; x + 2 <= columns; x += 2) {
    const std::uint64_t pair = LoadPair(from + x);
    if (pair != LoadPair(kept + x)) {
      StorePair(kept + x, pair);
      const std::uint64_t bytes = CanvasWords(pair);
      std::memcpy(to + x * 4, &bytes, sizeof bytes);
      changed.Add(x, x + 1);
    }
  }
  if (x < columns && from[x] != kept[x]) {
    kept[x] = from[x];
    const std::uint32_t word = CanvasWord(from[x]);
    std::memcpy(to + x * 4, &word, sizeof word);
    changed.Add(x, x);
  }
  return changed;
}

const Pixel* RowOf(const Bitmap& bitmap, int y) {
  // Rows are a full bitmap width apart, even when the caller converts fewer columns.
  return &bitmap.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width)];
}

}  // namespace

void ToRgba(const Bitmap& bitmap, int width, int height, std::vector<std::uint8_t>& rgba) {
  width = std::min(width, bitmap.width);
  height = std::min(height, bitmap.height);
  const auto columns = static_cast<std::size_t>(width);
  // Rows are packed at the clipped width, with no gap between them.
  rgba.resize(columns * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    RowToRgba(RowOf(bitmap, y), columns, &rgba[static_cast<std::size_t>(y) * columns * 4]);
  }
}

ChangedRect UpdateRgba(const Bitmap& bitmap, int width, int height, RgbaFrame& frame) {
  width = std::min(width, bitmap.width);
  height = std::min(height, bitmap.height);
  const auto columns = static_cast<std::size_t>(width);
  if (frame.width != width || frame.height != height) {
    frame.width = width;
    frame.height = height;
    frame.source.resize(columns * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      std::copy_n(RowOf(bitmap, y), columns, &frame.source[static_cast<std::size_t>(y) * columns]);
    }
    ToRgba(bitmap, width, height, frame.rgba);
    return ChangedRect{0, 0, width, height};
  }
  int top = height;
  int bottom = -1;
  std::size_t left = columns;
  std::size_t right = 0;
  for (int y = 0; y < height; ++y) {
    const auto row = static_cast<std::size_t>(y) * columns;
    const ChangedColumns changed =
        UpdateRow(RowOf(bitmap, y), columns, &frame.source[row], &frame.rgba[row * 4]);
    if (changed.any) {
      top = std::min(top, y);
      bottom = y;
      left = std::min(left, changed.first);
      right = std::max(right, changed.last);
    }
  }
  if (bottom < 0) {
    return ChangedRect{};
  }
  return ChangedRect{static_cast<int>(left), top, static_cast<int>(right - left + 1),
                     bottom - top + 1};
}

}  // namespace dravik
