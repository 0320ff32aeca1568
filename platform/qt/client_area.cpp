#include "platform/qt/client_area.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <algorithm>

#include "platform/qt/bitmap_image.h"
#include "platform/qt/edge_painter.h"

namespace dravik {
namespace {

constexpr int kPanelHeight = ClientArea::kHeight - ClientArea::kFieldSize;
constexpr int kLargestBitmap = 4096;

void CopyInside(Bitmap& to, const Bitmap& from, const QRegion& inside) {
  QImage target = WritableImageView(to);
  QPainter painter(&target);
  painter.setClipRegion(inside);
  painter.drawImage(0, 0, ImageView(from));
}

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
  LetGoOfPicture();
  return playfield_;
}

void ClientArea::ReleaseDC() {
  if (panelPainter_) {
    return;  // inside a paint request the picture goes on screen at its end anyway
  }
  Present();
}

bool ClientArea::ShowPicture(const Bitmap& picture) {
  // Inside a paint request the device context is being drawn; a picture of another size
  // would show only in part.
  if (panelPainter_ || picture.width != kFieldSize || picture.height != kFieldSize) {
    return false;
  }
  shownPicture_ = &picture;
  Present();
  return true;
}

void ClientArea::LetGoOfPicture() {
  if (shownPicture_ != nullptr) {
    playfield_.pixels = shownPicture_->pixels;
    shownPicture_ = nullptr;
  }
}

// Shown at once and without a paint request: what was drawn straight onto the window (an
// explosion frame) must not be painted over from the back buffer.
void ClientArea::Present() {
  presenting_ = true;
  repaint(0, 0, kFieldSize * zoom_, kFieldSize * zoom_);
  presenting_ = false;
}

Bitmap& ClientArea::BeginPaint() {
  LetGoOfPicture();
  panel_.fill(palette().color(QPalette::Window));
  panelPainter_ = std::make_unique<QPainter>(&panel_);
  panelPainter_->translate(0, -kFieldSize);
  return *paintTarget_;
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

void ClientArea::SetZoom(int zoom) {
  zoom_ = std::max(1, zoom);
  setFixedSize(kWidth * zoom_, kHeight * zoom_);
  for (const Placed& placed : placed_) {
    if (placed.child) {
      const QRect& r = placed.unzoomed;
      placed.child->setGeometry(r.x() * zoom_, r.y() * zoom_, r.width() * zoom_,
                                r.height() * zoom_);
    }
  }
  update();
}

void ClientArea::Place(QWidget* child, QRect unzoomed) {
  std::erase_if(placed_,
                [child](const Placed& placed) { return !placed.child || placed.child == child; });
  placed_.push_back({child, unzoomed});
  SetZoom(zoom_);
}

// The client pixels at 1x that hold every screen pixel of the region.
QRegion ClientArea::Unzoomed(const QRegion& region) const {
  if (zoom_ == 1) {
    return region;
  }
  QRegion unzoomed;
  for (const QRect& r : region) {
    const int left = r.left() / zoom_;
    const int top = r.top() / zoom_;
    const int right = (r.right() + zoom_) / zoom_;  // exclusive
    const int bottom = (r.bottom() + zoom_) / zoom_;
    unzoomed += QRect(left, top, right - left, bottom - top);
  }
  return unzoomed;
}

void ClientArea::RunPaintHandler(const QRegion& region) {
  LetGoOfPicture();  // the handler draws into the playfield's own pixels
  // A paint request draws only inside the area to repaint; the rest of the playfield keeps
  // what is on screen (an explosion frame, say), as if the drawing had been clipped. The
  // usual request covers it all and draws straight into the playfield.
  const QRegion inside = Unzoomed(region) & QRect(0, 0, kFieldSize, kFieldSize);
  const bool clipped = inside != QRegion(0, 0, kFieldSize, kFieldSize);
  if (clipped) {
    CopyInside(clippedPaint_, playfield_, inside);
    paintTarget_ = &clippedPaint_;
  }
  paintHandler_();
  EndPaint();  // in case the handler left its paint request open
  paintTarget_ = &playfield_;
  if (clipped) {
    CopyInside(playfield_, clippedPaint_, inside);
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
  // Whole pixels only: the zoom and a high-density screen enlarge every pixel into a sharp
  // block. The playfield goes from its device context (or the picture shown in its place) to
  // the screen in this one copy.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(0, 0, kFieldSize * zoom_, kFieldSize * zoom_), ImageView(playfield()));
  painter.drawImage(QRect(0, kFieldSize * zoom_, kWidth * zoom_, kPanelHeight * zoom_), panel_);
}

}  // namespace dravik
