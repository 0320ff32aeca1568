/*
 * Gives the client area a native child window backed by a shared image that is made on demand. A
 * paint request only hands its region to the callback, and a resize drops the image.
 */
#include "platform/qt/direct_view.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <utility>

namespace dravik {

DirectView::DirectView(QWidget& clientArea, std::function<void(const QRegion&)> exposed)
    : QWidget(&clientArea), exposed_(std::move(exposed)) {
  setAttribute(Qt::WA_NativeWindow);
  setAttribute(Qt::WA_DontCreateNativeAncestors);
  setAttribute(Qt::WA_PaintOnScreen);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

DirectView::~DirectView() = default;

bool DirectView::MayWork() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

X11SharedImage* DirectView::image() {
  if (!image_ || image_->size() != size()) {
    // The old image goes before a new one is tried; when none can be made, null is returned and
    // the next call tries again.
    image_.reset();
    winId();  // the native window, made now if it is not yet
    if (const QWindow* window = windowHandle()) {
      image_ = X11SharedImage::Make(*window, size());
    }
  }
  return image_.get();
}

void DirectView::paintEvent(QPaintEvent* event) {
  exposed_(event->region());
}

void DirectView::resizeEvent(QResizeEvent* event) {
  image_.reset();
  QWidget::resizeEvent(event);
}

}  // namespace dravik
