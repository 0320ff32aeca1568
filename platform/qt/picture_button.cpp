/*
 * Paints a push button as a picture scaled to its face, with its own pressed and focused looks;
 * until a picture is set, the ordinary button is drawn.
 */
#include "platform/qt/picture_button.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace dravik {

void PictureButton::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void PictureButton::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) {
    QPushButton::paintEvent(event);
    return;
  }
  QPainter painter(this);
  // The picture's pixels stay sharp when the button is not exactly its size.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect face = rect();
  painter.drawPixmap(isDown() ? face.translated(1, 1) : face, picture_);
  if (isDown()) {
    painter.setPen(palette().color(QPalette::Dark));
    // A one-pixel outline reaches one pixel past its rectangle at the right and bottom, so the
    // rectangle is shrunk to keep those edges visible.
    painter.drawRect(face.adjusted(0, 0, -1, -1));
  }
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = face.adjusted(2, 2, -2, -2);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
  }
}

}  // namespace dravik
