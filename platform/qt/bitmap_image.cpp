/*
 * Copies a Qt image into a bitmap row by row, or lays an image over a bitmap's own memory, which
 * must then outlive the view.
 */
#include "platform/qt/bitmap_image.h"

#include <algorithm>
#include <cstddef>

namespace dravik {
namespace {

qsizetype RowBytes(const Bitmap& bitmap) {
  return static_cast<qsizetype>(bitmap.width) * static_cast<qsizetype>(sizeof(Pixel));
}

}  // namespace

Bitmap ToBitmap(const QImage& image, QImage::Format format) {
  const QImage converted = image.convertToFormat(format);
  Bitmap bitmap(converted.width(), converted.height());
  for (int y = 0; y < converted.height(); ++y) {
    const auto* row = reinterpret_cast<const Pixel*>(converted.constScanLine(y));
    // Bitmap rows follow each other without gaps: at a width of 3, row 2 starts at pixel 6.
    std::copy(row, row + converted.width(),
              bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(y) * converted.width());
  }
  return bitmap;
}

QImage ImageView(const Bitmap& bitmap, QImage::Format format) {
  // Through a const pointer Qt copies the pixels before any write, so the bitmap stays unchanged.
  return QImage(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                RowBytes(bitmap), format);
}

QImage WritableImageView(Bitmap& bitmap) {
  return QImage(reinterpret_cast<uchar*>(bitmap.pixels.data()), bitmap.width, bitmap.height,
                RowBytes(bitmap), QImage::Format_RGB32);
}

}  // namespace dravik
