#include "platform/qt/client_area.h"

#include <QKeyEvent>
#include <QPaintEvent>

#include "platform/qt/bitmap_image.h"
#include "platform/qt/edge_painter.h"

namespace dravik {
namespace {

constexpr int kPanelHeight = ClientArea::kHeight - ClientArea::kFieldSize;
constexpr int kLargestBitmap = 4096;

}  // namespace

ClientArea::ClientArea(QWidget* parent)
    : QWidget(parent), panel_(kWidth, kPanelHeight, QImage::Format_RGB32) {
  setFixedSize(kWidth, kHeight);
  setFocusPolicy(Qt::StrongFocus);
  // Everything is painted from the two pictures; nothing needs erasing first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  panel_.fill(palette().color(QPalette::Window));
}

ClientArea::~ClientArea() = default;

Bitmap& ClientArea::GetDC() {
  return playfield_;
}

void ClientArea::ReleaseDC() {
  if (panelPainter_) {
    return;  // inside a paint request the picture goes on screen at its end anyway
  }
  // Shown at once and without a paint request: what was drawn straight onto the window (an
  // explosion frame) must not be painted over from the back buffer.
  presenting_ = true;
  repaint(0, 0, kFieldSize, kFieldSize);
  presenting_ = false;
}

Bitmap& ClientArea::BeginPaint() {
  panel_.fill(palette().color(QPalette::Window));
  panelPainter_ = std::make_unique<QPainter>(&panel_);
  panelPainter_->translate(0, -kFieldSize);
  return playfield_;
}

void ClientArea::EndPaint() {
  panelPainter_.reset();
}

void ClientArea::DrawEdge(const Rect& rect, EdgeKind kind) {
  // Only the panel strip carries edges; the playfield is the device context's alone.
  if (panelPainter_) {
    PaintEdge(*panelPainter_, palette(), rect, kind);
  }
}

std::optional<Bitmap> ClientArea::CreateCompatibleBitmap(int width, int height) {
  if (width <= 0 || height <= 0 || width > kLargestBitmap || height > kLargestBitmap) {
    return std::nullopt;
  }
  return Bitmap(width, height);
}

void ClientArea::RunPaintHandler(const QRegion& region) {
  // A paint request draws only inside the area to repaint; the rest of the playfield keeps
  // what is on screen (an explosion frame, say), as if the drawing had been clipped.
  const QRegion outside = QRegion(0, 0, kFieldSize, kFieldSize) - region;
  const Bitmap before = outside.isEmpty() ? Bitmap() : playfield_;
  paintHandler_();
  EndPaint();  // in case the handler left its paint request open
  if (!outside.isEmpty()) {
    QImage target = WritableImageView(playfield_);
    QPainter restore(&target);
    restore.setClipRegion(outside);
    restore.drawImage(0, 0, ImageView(before));
  }
}

bool ClientArea::event(QEvent* event) {
  // Taken before QWidget::event, so that Tab is not used to move the focus.
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    if (keyHandler_) {
      keyHandler_(static_cast<QKeyEvent&>(*event));
    }
    return true;
  }
  return QWidget::event(event);
}

void ClientArea::paintEvent(QPaintEvent* event) {
  if (!presenting_ && paintHandler_) {
    RunPaintHandler(event->region());
  }
  QPainter painter(this);
  painter.setClipRegion(event->region());
  // Whole pixels only: a high-density screen enlarges every pixel into a sharp block.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(0, 0, kFieldSize, kFieldSize), ImageView(playfield_));
  painter.drawImage(QRect(0, kFieldSize, kWidth, kPanelHeight), panel_);
}

}  // namespace dravik
