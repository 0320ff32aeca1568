#include "tools/art/png_io.h"

#include <QImage>
#include <QString>

namespace dravik::art {

bool WritePng(const Bitmap& picture, bool hasAlpha, const std::string& path) {
  QImage image(picture.width, picture.height,
               hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      image.setPixel(x, y, picture.at(x, y));
    }
  }
  return image.save(QString::fromStdString(path), "PNG");
}

std::optional<Bitmap> ReadPng(const std::string& path) {
  QImage image;
  if (!image.load(QString::fromStdString(path), "PNG")) {
    return std::nullopt;
  }
  image =
      image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  Bitmap picture(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      picture.at(x, y) = image.pixel(x, y);
    }
  }
  return picture;
}

}  // namespace dravik::art
