#pragma once

#include <QPixmap>
#include <QPushButton>

namespace dravik {

// A push button that shows a picture over its whole face instead of a text; it still clicks
// with the mouse and with Space.
class PictureButton : public QPushButton {
 public:
  explicit PictureButton(QWidget* parent = nullptr) : QPushButton(parent) {}
  void SetPicture(const QPixmap& picture);
  const QPixmap& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The picture at the button's size, made again when either changes.
  const QPixmap& Face();

  QPixmap picture_;
  QPixmap face_;
};

}  // namespace dravik
