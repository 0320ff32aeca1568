#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

namespace dravik {

// How many device pixels one client pixel takes at a zoom on a screen of this device pixel
// ratio: always a whole number, so that every pixel is a block of the same size, on a
// screen of 1.5 as on one of 2. The nearest whole number to what the zoom asks for.
int DevicePixelsPerPixel(int zoom, qreal devicePixelRatio);

// Writes `source` (Format_RGB32) into `target` (a 32-bit image) with its top-left corner at
// `at`, every pixel a `factor` x `factor` block; only the target's pixels inside `within`
// are written. This is the one pass the picture takes on its way to the screen: a plain copy
// of rows at a factor of 1, and at larger factors each source row is widened once and its
// copies are plain row copies.
void EnlargeInto(QImage& target, QPoint at, const QImage& source, int factor, QRect within);

}  // namespace dravik
