#include "render/raster.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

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

void FillBlack(Bitmap& destination, int x, int y, int width, int height) {
  int column0 = 0;
  int column1 = width;
  int row0 = 0;
  int row1 = height;
  Narrow(x, destination.width, column0, column1);
  Narrow(y, destination.height, row0, row1);
  if (column1 <= column0) {
    return;
  }
  for (int row = row0; row < row1; ++row) {
    Pixel* line = destination.pixels.data() + Offset(destination, x + column0, y + row);
    std::fill(line, line + (column1 - column0), kBlack);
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
  int column0 = 0;
  int column1 = width;
  int row0 = 0;
  int row1 = height;
  Narrow(x, destination->width, column0, column1);
  Narrow(sourceX, source->width, column0, column1);
  Narrow(y, destination->height, row0, row1);
  Narrow(sourceY, source->height, row0, row1);
  const int count = column1 - column0;
  if (count <= 0) {
    return;
  }
  for (int row = row0; row < row1; ++row) {
    Pixel* to = destination->pixels.data() + Offset(*destination, x + column0, y + row);
    const Pixel* from = source->pixels.data() + Offset(*source, sourceX + column0, sourceY + row);
    CombineRow(to, from, count, op);
  }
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
  int column0 = 0;
  int column1 = width;
  int row0 = 0;
  int row1 = height;
  Narrow(x, destination->width, column0, column1);
  Narrow(y, destination->height, row0, row1);
  for (int row = row0; row < row1; ++row) {
    const int fromRow = sourceY + static_cast<int>(std::int64_t{row} * sourceHeight / height);
    if (fromRow < 0 || fromRow >= source->height) {
      continue;
    }
    for (int column = column0; column < column1; ++column) {
      const int fromColumn = sourceX + static_cast<int>(std::int64_t{column} * sourceWidth / width);
      if (fromColumn < 0 || fromColumn >= source->width) {
        continue;
      }
      Pixel& to = destination->at(x + column, y + row);
      to = Combine(to, source->at(fromColumn, fromRow), op);
    }
  }
}

}  // namespace dravik
