#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "platform/qt/x11_shared_image.h"

namespace dravik {

// A window of its own over the whole client area, into which the client area puts its
// pictures itself, from shared memory (X11SharedImage): Qt paints nothing there, so a frame
// costs no round trip to the X server and no pass through Qt's backing store. Only on a local
// X server; a paint request of the system reaches the client area through `exposed`.
class DirectView : public QWidget {
 public:
  DirectView(QWidget& clientArea, std::function<void(const QRegion&)> exposed);
  ~DirectView() override;

  // Whether the program can show its pictures this way here (Qt on X).
  static bool MayWork();
  // The shared image of the view's size, made anew after a change of size; none where the
  // X server cannot share one.
  X11SharedImage* image();

  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::function<void(const QRegion&)> exposed_;
  std::unique_ptr<X11SharedImage> image_;
};

}  // namespace dravik
