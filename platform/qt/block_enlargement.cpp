#include "platform/qt/block_enlargement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace dravik {
namespace {

using Pixel = std::uint32_t;

// Target columns [first, last) of one row, read from the source row `from`.
template <int kFactor>
void WidenRow(Pixel* to, const Pixel* from, int first, int last) {
  int column = first;
  // The columns up to the first whole block, one by one.
  for (; column < last && column % kFactor != 0; ++column) {
    *to++ = from[column / kFactor];
  }
  // Whole blocks: a loop the compiler turns into vector shuffles.
  const Pixel* pixel = from + column / kFactor;
  for (; column + kFactor <= last; column += kFactor) {
    const Pixel value = *pixel++;
    for (int i = 0; i < kFactor; ++i) {
      *to++ = value;
    }
  }
  for (; column < last; ++column) {
    *to++ = from[column / kFactor];
  }
}

void WidenRowBy(int factor, Pixel* to, const Pixel* from, int first, int last) {
  switch (factor) {
    case 2:
      return WidenRow<2>(to, from, first, last);
    case 3:
      return WidenRow<3>(to, from, first, last);
    case 4:
      return WidenRow<4>(to, from, first, last);
    default:
      for (int column = first; column < last; ++column) {
        *to++ = from[column / factor];
      }
  }
}

}  // namespace

int DevicePixelsPerPixel(int zoom, qreal devicePixelRatio) {
  return std::max(1, static_cast<int>(std::lround(zoom * devicePixelRatio)));
}

void EnlargeInto(QImage& target, QPoint at, const QImage& source, int factor, QRect within) {
  const QRect enlarged(at, source.size() * factor);
  const QRect part = enlarged & within & target.rect();
  if (part.isEmpty()) {
    return;
  }
  // In the enlarged picture's own columns and rows.
  const int first = part.left() - at.x();
  const int last = part.right() + 1 - at.x();
  const auto bytes = static_cast<std::size_t>(last - first) * sizeof(Pixel);
  const Pixel* rowAbove = nullptr;
  for (int y = part.top(); y <= part.bottom(); ++y) {
    auto* to = reinterpret_cast<Pixel*>(target.scanLine(y)) + part.left();
    const int row = y - at.y();
    if (rowAbove != nullptr && row % factor != 0) {
      std::memcpy(to, rowAbove, bytes);
    } else {
      const auto* from = reinterpret_cast<const Pixel*>(source.constScanLine(row / factor));
      if (factor == 1) {
        std::memcpy(to, from + first, bytes);
      } else {
        WidenRowBy(factor, to, from, first, last);
      }
    }
    rowAbove = to;
  }
}

}  // namespace dravik
