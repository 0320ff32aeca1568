#pragma once

#include <QImage>
#include <QWidget>

namespace dravik {

// One of the program's pictures shown at its own size in a dialog (the program's icon). On a
// high-density screen every pixel becomes a sharp block, never a smoothed blur.
class SharpPicture : public QWidget {
 public:
  explicit SharpPicture(QImage picture, QWidget* parent = nullptr);
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace dravik
