#pragma once

#include <QImage>

#include "ports/bitmap.h"

namespace dravik {

// The program's bitmaps and Qt's images hold the same 32-bit pixels, 0xAARRGGBB; these are the
// only places that move pixels between the two. Only QtGui is needed, so the art tools use
// them too.

// The image's pixels in `format`, Format_RGB32 (0xffRRGGBB, the display's form) or
// Format_ARGB32 (alpha kept).
Bitmap ToBitmap(const QImage& image, QImage::Format format = QImage::Format_RGB32);
// A view of the bitmap's pixels, not a copy: it and every QImage or QPixmap made from it
// without a deep copy read the bitmap's memory, so nothing kept may be made from it.
QImage ImageView(const Bitmap& bitmap, QImage::Format format = QImage::Format_RGB32);
// The same, for drawing into the bitmap.
QImage WritableImageView(Bitmap& bitmap);

}  // namespace dravik
