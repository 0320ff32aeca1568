#include "platform/qt/client_area.h"

#include <QKeyEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/qt/bitmap_image.h"
#include "platform/qt/block_enlargement.h"
#include "platform/qt/edge_painter.h"
#include "platform/qt/text_pane.h"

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
  if (DirectView::MayWork()) {
    direct_ =
        new DirectView(*this, [this](const QRegion& region) { OnDirectPaintRequest(region); });
    direct_->setGeometry(rect());
  }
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
// Most of a frame is the same background as the one before: only the rectangle that holds
// the changed pixels is enlarged and put on screen.
void ClientArea::Present() {
  const QRect changed = ChangedSinceShown();
  if (changed.isEmpty()) {
    return;
  }
  presenting_ = true;
  presented_ = changed;
  if (showsDirectly()) {
    const QRegion region(Covering(changed));
    ShowDirectly(region);
    NoteShown(region);
  } else {
    repaint(Covering(changed));
  }
  presenting_ = false;
}

QRect ClientArea::ChangedSinceShown() const {
  const QRect all(0, 0, kFieldSize, kFieldSize);
  if (!lastShownKnown_) {
    return all;
  }
  const Bitmap& now = playfield();
  int left = kFieldSize;
  int right = -1;
  int top = -1;
  int bottom = -1;
  for (int y = 0; y < kFieldSize; ++y) {
    const Pixel* shown = &lastShown_.pixels[static_cast<std::size_t>(y) * kFieldSize];
    const Pixel* row = &now.pixels[static_cast<std::size_t>(y) * kFieldSize];
    if (std::memcmp(shown, row, kFieldSize * sizeof(Pixel)) == 0) {
      continue;
    }
    if (top < 0) {
      top = y;
    }
    bottom = y;
    // Only what lies beyond the columns already found can widen the rectangle.
    for (int x = 0; x < left; ++x) {
      if (shown[x] != row[x]) {
        left = x;
        break;
      }
    }
    for (int x = kFieldSize - 1; x > right; --x) {
      if (shown[x] != row[x]) {
        right = x;
        break;
      }
    }
  }
  if (top < 0) {
    return {};
  }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// After a paint that covered the whole playfield, or a frame's repaint (outside of which the
// frame is as last shown), the screen holds the playfield; after any other paint of part of
// it, what the rest shows is not known here.
void ClientArea::NoteShown(const QRegion& region) {
  const QRect field(0, 0, kFieldSize, kFieldSize);
  const bool whole = (Unzoomed(region) & field) == QRegion(field);
  if (presenting_ && lastShownKnown_) {
    // Only the changed rows differ.
    const auto first = static_cast<std::ptrdiff_t>(presented_.top()) * kFieldSize;
    const auto end = static_cast<std::ptrdiff_t>(presented_.bottom() + 1) * kFieldSize;
    std::copy(playfield().pixels.begin() + first, playfield().pixels.begin() + end,
              lastShown_.pixels.begin() + first);
  } else if (whole) {
    lastShown_.pixels = playfield().pixels;
    lastShownKnown_ = true;
  } else if (!Unzoomed(region).intersected(field).isEmpty()) {
    lastShownKnown_ = false;
  }
}

QRect ClientArea::Covering(QRect unzoomed) const {
  const qreal perPixel = scale_ / devicePixelRatioF();
  const int left = static_cast<int>(std::floor(unzoomed.left() * perPixel + 1e-9));
  const int top = static_cast<int>(std::floor(unzoomed.top() * perPixel + 1e-9));
  const int right = static_cast<int>(std::ceil((unzoomed.right() + 1) * perPixel - 1e-9));
  const int bottom = static_cast<int>(std::ceil((unzoomed.bottom() + 1) * perPixel - 1e-9));
  return QRect(left, top, right - left, bottom - top);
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
  scale_ = DevicePixelsPerPixel(zoom_, devicePixelRatioF());
  lastShownKnown_ = false;
  setFixedSize(Zoomed(kWidth), Zoomed(kHeight));
  if (direct_) {
    direct_->setGeometry(0, 0, Zoomed(kWidth), Zoomed(kHeight));
  }
  for (const Placed& placed : placed_) {
    if (placed.child) {
      // Of a fixed size too: a pane whose text changes on every tick then asks for no
      // new layout of the client area each time.
      const QRect at = Zoomed(placed.unzoomed);
      placed.child->setFixedSize(at.size());
      placed.child->setGeometry(at);
    }
  }
  RepaintAll();
}

void ClientArea::RepaintAll() {
  update();
  if (direct_) {
    direct_->update();
  }
}

// On a screen whose ratio makes a zoom's blocks fractional in the client area's own pixels,
// the client area is rounded up; the blocks stay whole in device pixels.
int ClientArea::Zoomed(int length) const {
  return static_cast<int>(std::ceil(length * scale_ / devicePixelRatioF() - 1e-9));
}

QRect ClientArea::Zoomed(QRect unzoomed) const {
  const QPoint topLeft(Zoomed(unzoomed.x()), Zoomed(unzoomed.y()));
  const QPoint end(Zoomed(unzoomed.x() + unzoomed.width()),
                   Zoomed(unzoomed.y() + unzoomed.height()));
  return QRect(topLeft, end - QPoint(1, 1));
}

void ClientArea::Place(QWidget* child, QRect unzoomed) {
  std::erase_if(placed_,
                [child](const Placed& placed) { return !placed.child || placed.child == child; });
  placed_.push_back({child, unzoomed});
  if (direct_) {
    child->setUpdatesEnabled(false);  // drawn into the direct view, which stays on top
    direct_->raise();
  }
  SetZoom(zoom_);
}

void ClientArea::ShowPlaced(QWidget& child) {
  if (showsDirectly()) {
    ShowDirectly(QRegion(child.geometry()));
  }
}

// The client pixels at 1x that hold every screen pixel of the region.
QRegion ClientArea::Unzoomed(const QRegion& region) const {
  const qreal perPixel = scale_ / devicePixelRatioF();
  if (perPixel == 1) {
    return region;
  }
  QRegion unzoomed;
  for (const QRect& r : region) {
    const int left = static_cast<int>(std::floor(r.left() / perPixel));
    const int top = static_cast<int>(std::floor(r.top() / perPixel));
    const int right = static_cast<int>(std::ceil((r.right() + 1) / perPixel));  // exclusive
    const int bottom = static_cast<int>(std::ceil((r.bottom() + 1) / perPixel));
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
    if (!clippedPaint_) {
      clippedPaint_.emplace(kFieldSize, kFieldSize);
    }
    CopyInside(*clippedPaint_, playfield_, inside);
    paintTarget_ = &*clippedPaint_;
  }
  paintHandler_();
  EndPaint();  // in case the handler left its paint request open
  paintTarget_ = &playfield_;
  if (clipped) {
    CopyInside(playfield_, *clippedPaint_, inside);
  }
}

bool ClientArea::event(QEvent* event) {
  // On another screen the blocks are worked out again for its device pixel ratio.
  if (event->type() == QEvent::ScreenChangeInternal) {
    SetZoom(zoom_);
  }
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
  if (showsDirectly()) {
    return;  // all of it is under the direct view, which has paint requests of its own
  }
  if (!presenting_ && paintHandler_) {
    RunPaintHandler(event->region());
  }
  QPainter painter(this);
  ShowPictures(painter, event->region());
  NoteShown(event->region());
}

// Whole pixels only: the zoom and a high-density screen enlarge every pixel into a sharp
// block. The playfield goes from its device context (or the picture shown in its place) to
// the backing store in this one pass, enlarged on the way, and so does the panel strip.
void ClientArea::ShowPictures(QPainter& painter, const QRegion& region) {
  const QTransform toDevice = painter.deviceTransform();
  const qreal ratio = toDevice.m11();
  const int factor = DevicePixelsPerPixel(zoom_, ratio);
  if (Zoomed(kWidth) * ratio != kWidth * factor || Zoomed(kHeight) * ratio != kHeight * factor) {
    // The part of a device pixel left over beside whole blocks.
    painter.fillRect(rect(), palette().color(QPalette::Window));
  }
  QPaintDevice* device = painter.paintEngine()->paintDevice();
  const bool plainImage = device->devType() == QInternal::Image &&
                          toDevice.type() <= QTransform::TxScale && toDevice.m22() == ratio &&
                          static_cast<QImage*>(device)->depth() == 32;
  if (!plainImage) {
    ShowPicturesThroughQt(painter, factor, ratio);
    return;
  }
  auto& target = *static_cast<QImage*>(device);
  const QPoint origin = toDevice.map(QPointF(0, 0)).toPoint();
  const QImage field = ImageView(playfield());
  const QRegion opaque = OpaquePlaced();
  for (const QRect& r : region) {
    const QRect within = toDevice.mapRect(QRectF(r)).toAlignedRect();
    EnlargeInto(target, origin, field, factor, within);
    EnlargeInto(target, origin + QPoint(0, kFieldSize * factor), panel_, factor, within);
  }
}

// A paint device that is not a plain image (a grab, a printer): the pictures are enlarged
// here, and Qt only copies them.
void ClientArea::ShowPicturesThroughQt(QPainter& painter, int factor, qreal ratio) {
  const QSize size(kWidth * factor, kHeight * factor);
  if (enlarged_.size() != size) {
    enlarged_ = QImage(size, QImage::Format_RGB32);
  }
  const QRect all(QPoint(0, 0), size);
  EnlargeInto(enlarged_, QPoint(0, 0), ImageView(playfield()), factor, all);
  EnlargeInto(enlarged_, QPoint(0, kFieldSize * factor), panel_, factor, all);
  enlarged_.setDevicePixelRatio(ratio);
  painter.drawImage(QPointF(0, 0), enlarged_);
}

// The direct view is used once it is on screen, on a screen of whole device pixels, and only
// while the X server takes its shared image; otherwise Qt shows everything, as it did.
bool ClientArea::showsDirectly() {
  if (!direct_ || !direct_->isVisible()) {
    return false;
  }
  if (devicePixelRatioF() != 1 || direct_->image() == nullptr) {
    StopShowingDirectly();
    return false;
  }
  return true;
}

void ClientArea::StopShowingDirectly() {
  if (!direct_) {
    return;
  }
  direct_->hide();
  direct_->deleteLater();
  direct_ = nullptr;
  for (const Placed& placed : placed_) {
    if (placed.child) {
      placed.child->setUpdatesEnabled(true);
    }
  }
  lastShownKnown_ = false;
  update();
}

// What the client area's paint event shows, put straight into the direct view: the
// pictures enlarged, then the placed children drawn over them as Qt would draw them.
void ClientArea::ShowDirectly(const QRegion& region) {
  X11SharedImage& shared = *direct_->image();
  const QImage field = ImageView(playfield());
  const QRegion opaque = OpaquePlaced();
  for (const QRect& r : region) {
    const QRect within = r & QRect(QPoint(0, 0), shared.size());
    if (within.isEmpty()) {
      continue;
    }
    QImage& target = shared.ImageFor(within);
    for (const QRect& uncovered : QRegion(within) - opaque) {
      EnlargeInto(target, QPoint(0, 0), field, zoom_, uncovered);
      EnlargeInto(target, QPoint(0, kFieldSize * zoom_), panel_, zoom_, uncovered);
    }
    DrawPlacedInto(target, within);
    shared.Put(within);
  }
  if (!directPutsHeld_) {
    shared.Flush();
  }
}

void ClientArea::SendDirectPuts() {
  directPutsHeld_ = false;
  if (showsDirectly()) {
    direct_->image()->Flush();
  }
}

// Where placed children fill their whole rectangle: nothing of the pictures shows there.
QRegion ClientArea::OpaquePlaced() const {
  QRegion opaque;
  for (const Placed& placed : placed_) {
    if (placed.child && !placed.child->isHidden() && placed.child->autoFillBackground()) {
      opaque += placed.child->geometry();
    }
  }
  return opaque;
}

void ClientArea::DrawPlacedInto(QImage& target, QRect within) {
  for (const Placed& placed : placed_) {
    QWidget* child = placed.child;
    if (!child || child->isHidden()) {
      continue;
    }
    const QRect part = within & child->geometry();
    if (part.isEmpty()) {
      continue;
    }
    // A pane's number, drawn from its glyphs, needs none of the machinery of a render.
    if (auto* pane = dynamic_cast<TextPane*>(child);
        pane && pane->DrawInto(target, child->pos(), part)) {
      continue;
    }
    QWidget::RenderFlags flags = QWidget::DrawChildren;
    if (child->autoFillBackground()) {
      flags |= QWidget::DrawWindowBackground;
    }
    child->render(&target, part.topLeft(), QRegion(part.translated(-child->pos())), flags);
  }
}

// A paint request of the system, for the part of the client area the direct view shows.
void ClientArea::OnDirectPaintRequest(const QRegion& region) {
  if (!showsDirectly()) {
    return;  // given up: the client area paints it all again
  }
  if (!presenting_ && paintHandler_) {
    RunPaintHandler(region);
  }
  ShowDirectly(region);
  NoteShown(region);
}

}  // namespace dravik
