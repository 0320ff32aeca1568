#include "render/raster.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "game/vector_clones.h"

namespace dravik {

namespace {

Pixel Combine(Pixel destination, Pixel source, RasterOp op) {
  switch (op) {
    case RasterOp::SRCCOPY:
      return source;
    case RasterOp::SRCAND:
      return destination & source;
    case RasterOp::SRCPAINT:
      return destination | source;
    case RasterOp::BLACKNESS:
      return kBlack;
  }
  return destination;
}

// One row at a time, each operation in its own plain loop so the compiler can vectorise it.
void CombineRow(Pixel* to, const Pixel* from, int count, RasterOp op) {
  const auto n = static_cast<std::size_t>(count);
  switch (op) {
    case RasterOp::SRCCOPY:
      std::copy(from, from + n, to);
      return;
    case RasterOp::SRCAND:
      for (std::size_t i = 0; i < n; ++i) {
        to[i] &= from[i];
      }
      return;
    case RasterOp::SRCPAINT:
      for (std::size_t i = 0; i < n; ++i) {
        to[i] |= from[i];
      }
      return;
    case RasterOp::BLACKNESS:
      std::fill(to, to + n, kBlack);
      return;
  }
}

// Rows of a sprite through the same rows of its mask, each in one plain loop the compiler
// vectorises; with wider vectors where the processor has them, since a field full of rocks
// spends most of its frame here.
// The widths of the game's sprites, drawn whole almost always.
constexpr std::size_t kShipAndBallWidth = 32;
constexpr std::size_t kRockWidth = 36;

struct MaskedRows {
  Pixel* to;
  std::size_t toStride;
  const Pixel* mask;
  const Pixel* sprite;
  std::size_t fromStride;
  std::size_t columns;
  int rows;
};

// Row by row, each in one plain loop; `Columns` fixed lets the compiler turn a row into
// straight vector code without a loop's set-up and leftovers, which cost more than the row
// itself at the game's sprite widths.
template <std::size_t Columns>
void DrawRows(const MaskedRows& r, std::size_t columns = Columns) {
  // MaskedBlt never draws a picture into itself.
  Pixel* __restrict to = r.to;
  const Pixel* __restrict mask = r.mask;
  const Pixel* __restrict sprite = r.sprite;
  for (int row = 0; row < r.rows; ++row) {
    for (std::size_t i = 0; i < columns; ++i) {
      to[i] = (to[i] & mask[i]) | sprite[i];
    }
    to += r.toStride;
    mask += r.fromStride;
    sprite += r.fromStride;
  }
}

DRAVIK_VECTOR_CLONES void DrawMaskedRows(const MaskedRows& r) {
  switch (r.columns) {
    case kShipAndBallWidth:
      DrawRows<kShipAndBallWidth>(r);
      return;
    case kRockWidth:
      DrawRows<kRockWidth>(r);
      return;
    default:  // a sprite cut off by an edge
      DrawRows<0>(r, r.columns);
  }
}

std::size_t Offset(const Bitmap& bitmap, int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
         static_cast<std::size_t>(x);
}

// The half-open range [first, last) of block offsets that stay inside [0, limit) once
// shifted by origin.
void Narrow(int origin, int limit, int& first, int& last) {
  first = std::max(first, -origin);
  last = std::min(last, limit - origin);
}

// The part of a width x height block at (x, y) of the destination, read from (sourceX,
// sourceY) of the source, that lies inside both bitmaps, as offsets into the block.
struct Block {
  int column0 = 0;
  int column1 = 0;
  int row0 = 0;
  int row1 = 0;

  int Columns() const { return column1 > column0 && row1 > row0 ? column1 - column0 : 0; }
};

// The part of a width x height block at (x, y) that lies inside the destination.
Block DestinationPart(const Bitmap& destination, int x, int y, int width, int height) {
  Block block{0, width, 0, height};
  Narrow(x, destination.width, block.column0, block.column1);
  Narrow(y, destination.height, block.row0, block.row1);
  return block;
}

Block ClipBlock(const Bitmap& destination, int x, int y, int width, int height,
                const Bitmap& source, int sourceX, int sourceY) {
  Block block = DestinationPart(destination, x, y, width, height);
  Narrow(sourceX, source.width, block.column0, block.column1);
  Narrow(sourceY, source.height, block.row0, block.row1);
  if (block.Columns() == 0) {
    block.row1 = block.row0;  // nothing to draw: no row is visited
  }
  return block;
}

void FillBlack(Bitmap& destination, int x, int y, int width, int height) {
  const auto [column0, column1, row0, row1] = DestinationPart(destination, x, y, width, height);
  if (column1 <= column0) {
    return;
  }
  for (int row = row0; row < row1; ++row) {
    Pixel* line = destination.pixels.data() + Offset(destination, x + column0, y + row);
    std::fill(line, line + (column1 - column0), kBlack);
  }
}

// Where a stretch reads from and writes to.
struct Stretch {
  int x, y, width, height;
  int sourceX, sourceY, sourceWidth, sourceHeight;
};

// Each destination pixel works out the source pixel it falls on.
void StretchEachPixel(Bitmap& destination, const Bitmap& source, const Stretch& s, RasterOp op) {
  const auto [column0, column1, row0, row1] =
      DestinationPart(destination, s.x, s.y, s.width, s.height);
  for (int row = row0; row < row1; ++row) {
    const int fromRow = s.sourceY + static_cast<int>(std::int64_t{row} * s.sourceHeight / s.height);
    if (fromRow < 0 || fromRow >= source.height) {
      continue;
    }
    for (int column = column0; column < column1; ++column) {
      const int fromColumn =
          s.sourceX + static_cast<int>(std::int64_t{column} * s.sourceWidth / s.width);
      if (fromColumn < 0 || fromColumn >= source.width) {
        continue;
      }
      Pixel& to = destination.at(s.x + column, s.y + row);
      to = Combine(to, source.at(fromColumn, fromRow), op);
    }
  }
}

// Block offsets [first, last) whose source, origin + offset / factor, lies in [0, limit).
void NarrowToSource(int origin, int limit, int factor, int& first, int& last) {
  first = static_cast<int>(std::max<std::int64_t>(first, std::int64_t{-origin} * factor));
  last = static_cast<int>(std::min<std::int64_t>(last, (std::int64_t{limit} - origin) * factor));
}

// Destination columns [column0, column1) of a row enlarged `factor` times from the source
// row `from`, read from column sourceX on.
void RepeatPixels(Pixel* to, const Pixel* from, int sourceX, int column0, int column1, int factor) {
  if (factor == 2 && column0 % 2 == 0 && column1 % 2 == 0) {
    // The explosion's case, in a loop the compiler turns into vector shuffles.
    const auto pairs = static_cast<std::size_t>((column1 - column0) / 2);
    const Pixel* pixel = from + (sourceX + column0 / 2);
    for (std::size_t i = 0; i < pairs; ++i) {
      to[2 * i] = pixel[i];
      to[2 * i + 1] = pixel[i];
    }
    return;
  }
  for (int column = column0; column < column1; ++column) {
    *to++ = from[sourceX + column / factor];
  }
}

// Enlarging by whole factors: the source column of destination column c is c / factor, the
// same as the general rule gives, so every source pixel is repeated along the row and a row
// that reads the same source row as the one above it is a copy of that one.
void EnlargeByWholeFactors(Bitmap& destination, const Bitmap& source, const Stretch& s) {
  const int factorX = s.width / s.sourceWidth;
  const int factorY = s.height / s.sourceHeight;
  auto [column0, column1, row0, row1] = DestinationPart(destination, s.x, s.y, s.width, s.height);
  NarrowToSource(s.sourceX, source.width, factorX, column0, column1);
  NarrowToSource(s.sourceY, source.height, factorY, row0, row1);
  if (column1 <= column0) {
    return;
  }
  const auto count = static_cast<std::size_t>(column1 - column0);
  const Pixel* rowAbove = nullptr;
  for (int row = row0; row < row1; ++row) {
    Pixel* to = destination.pixels.data() + Offset(destination, s.x + column0, s.y + row);
    if (rowAbove != nullptr && row % factorY != 0) {
      std::copy(rowAbove, rowAbove + count, to);
    } else {
      const int fromRow = s.sourceY + row / factorY;
      RepeatPixels(to, source.pixels.data() + Offset(source, 0, fromRow), s.sourceX, column0,
                   column1, factorX);
    }
    rowAbove = to;
  }
}

}  // namespace

Bitmap* SelectObject(Surface& surface, Bitmap* bitmap) {
  Bitmap* previous = surface.selected;
  if (bitmap != nullptr) {
    surface.selected = bitmap;
  }
  return previous;
}

void BitBlt(Bitmap* destination, int x, int y, int width, int height, const Bitmap* source,
            int sourceX, int sourceY, RasterOp op) {
  if (destination == nullptr) {
    return;
  }
  if (op == RasterOp::BLACKNESS) {
    FillBlack(*destination, x, y, width, height);
    return;
  }
  if (source == nullptr) {
    return;
  }
  const Block block = ClipBlock(*destination, x, y, width, height, *source, sourceX, sourceY);
  for (int row = block.row0; row < block.row1; ++row) {
    Pixel* to = destination->pixels.data() + Offset(*destination, x + block.column0, y + row);
    const Pixel* from =
        source->pixels.data() + Offset(*source, sourceX + block.column0, sourceY + row);
    CombineRow(to, from, block.Columns(), op);
  }
}

void MaskedBlt(Bitmap* destination, int x, int y, int width, int height, const Bitmap* mask,
               const Bitmap* sprite) {
  const bool clipAlike = destination != nullptr && mask != nullptr && sprite != nullptr &&
                         mask->width == sprite->width && mask->height == sprite->height;
  // A destination that is one of its own sources would see the first step's result in the
  // second.
  const bool apart = destination != mask && destination != sprite;
  if (!clipAlike || !apart) {
    BitBlt(destination, x, y, width, height, mask, 0, 0, RasterOp::SRCAND);
    BitBlt(destination, x, y, width, height, sprite, 0, 0, RasterOp::SRCPAINT);
    return;
  }
  const Block block = ClipBlock(*destination, x, y, width, height, *mask, 0, 0);
  if (block.Columns() == 0) {
    return;
  }
  const std::size_t from = Offset(*mask, block.column0, block.row0);
  DrawMaskedRows(
      {destination->pixels.data() + Offset(*destination, x + block.column0, y + block.row0),
       static_cast<std::size_t>(destination->width), mask->pixels.data() + from,
       sprite->pixels.data() + from, static_cast<std::size_t>(mask->width),
       static_cast<std::size_t>(block.Columns()), block.row1 - block.row0});
}

void StretchBlt(Bitmap* destination, int x, int y, int width, int height, const Bitmap* source,
                int sourceX, int sourceY, int sourceWidth, int sourceHeight, RasterOp op) {
  if (destination == nullptr || width <= 0 || height <= 0) {
    return;
  }
  if (op == RasterOp::BLACKNESS) {
    FillBlack(*destination, x, y, width, height);
    return;
  }
  if (source == nullptr || sourceWidth <= 0 || sourceHeight <= 0) {
    return;
  }
  const Stretch stretch{x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight};
  if (op == RasterOp::SRCCOPY && width % sourceWidth == 0 && height % sourceHeight == 0) {
    EnlargeByWholeFactors(*destination, *source, stretch);
  } else {
    StretchEachPixel(*destination, *source, stretch, op);
  }
}

}  // namespace dravik
