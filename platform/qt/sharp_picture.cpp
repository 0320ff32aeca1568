/*
 * Draws the held image from the top left with its size taken as logical units: at a device ratio
 * of 2, each picture pixel covers 2 by 2 screen pixels.
 */
#include "platform/qt/sharp_picture.h"

#include <QPainter>

namespace dravik {

SharpPicture::SharpPicture(QImage picture, QWidget* parent)
    : QWidget(parent), picture_(std::move(picture)) {}

void SharpPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(QPoint(0, 0), picture_.size()), picture_);
}

}  // namespace dravik
