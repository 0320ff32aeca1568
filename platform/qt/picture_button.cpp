#include "platform/qt/picture_button.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace dravik {

void PictureButton::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  face_ = {};
  update();
}

// A button of a whole multiple of the picture's size shows its pixels as they are, enlarged
// in square blocks by the painter; one that had to shrink below the picture's own size (a
// dialog font smaller than the templates') shows it scaled smoothly, once.
const QPixmap& PictureButton::Face() {
  const bool wholeMultiple = !picture_.isNull() && width() % picture_.width() == 0 &&
                             width() / picture_.width() * picture_.height() == height();
  if (wholeMultiple) {
    return picture_;
  }
  if (face_.size() != size()) {
    face_ = picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  return face_;
}

void PictureButton::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) {
    QPushButton::paintEvent(event);
    return;
  }
  QPainter painter(this);
  // On a dense screen the face's pixels become whole blocks, sharp.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const QRect face = rect();
  painter.drawPixmap(isDown() ? face.translated(1, 1) : face, Face());
  if (isDown()) {
    painter.setPen(palette().color(QPalette::Dark));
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
