/*
 * Converts between Bitmap and PNG files through QImage, choosing the pixel format by whether alpha
 * matters.
 */
#include "tools/art/png_io.h"

#include <QImage>
#include <QString>

#include "platform/qt/bitmap_image.h"

namespace dravik::art {

bool WritePng(const Bitmap& picture, bool hasAlpha, const std::string& path) {
  return ImageView(picture, hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32)
      .save(QString::fromStdString(path), "PNG");
}

std::optional<Bitmap> ReadPng(const std::string& path) {
  QImage image;
  if (!image.load(QString::fromStdString(path), "PNG")) {
    return std::nullopt;
  }
  // Files without an alpha channel go through RGB32, so their pixels come out opaque.
  return ToBitmap(image, image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

}  // namespace dravik::art
