#include "platform/qt/picture_button.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace dravik {

void PictureButton::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  face_ = {};
  update();
}

// A button of the picture's own size shows its pixels as they are; one that grew or shrank
// with the dialog's font shows it scaled smoothly, once, in the button's own pixels, which a
// dense screen then enlarges in whole blocks as it does the rest of the dialog.
const QPixmap& PictureButton::Face() {
  if (picture_.size() == size()) {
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
