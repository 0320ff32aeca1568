/*
 * Holds the client area in one of two modes, which fillsScreen_ tells apart. In a window the
 * client's zoom sets the stage's size; in full screen the stage's size sets the zoom, worked out
 * again on each resize.
 */
#include "platform/qt/stage.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/qt/zoom_rule.h"

namespace dravik {

Stage::Stage(QWidget* parent) : QWidget(parent), client_(new ClientArea(this)) {
  // Qt no longer clears the background, so paintEvent must fill the whole exposed part.
  setAttribute(Qt::WA_OpaquePaintEvent);
  FitClientArea(1);
}

void Stage::FitClientArea(int zoom) {
  fillsScreen_ = false;
  client_->SetZoom(zoom);
  setFixedSize(client_->size());
  client_->move(0, 0);
}

void Stage::FillScreen() {
  fillsScreen_ = true;
  // Lifts the limits setFixedSize left, or the stage could not grow.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  CentreClientArea();
}

void Stage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (fillsScreen_) {
    CentreClientArea();
  }
}

void Stage::CentreClientArea() {
  const QSize unzoomed(ClientArea::kWidth, ClientArea::kHeight);
  client_->SetZoom(LargestZoomThatFits(unzoomed, QSize(), size()));
  client_->move((width() - client_->width()) / 2, (height() - client_->height()) / 2);
}

void Stage::paintEvent(QPaintEvent* event) {
  // Only the black around the client area; the client area paints itself.
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::black);
}

}  // namespace dravik
