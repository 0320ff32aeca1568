#pragma once

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/qt/direct_view.h"
#include "ports/bitmap.h"
#include "ports/canvas_port.h"

namespace dravik {

// The main window's client area, 320 x 384: the playfield on top, the panel strip below.
// The playfield's device context is a 320 x 320 bitmap kept here; whatever is drawn into it
// is on screen as soon as it is given back. The panel strip keeps the edges of the last paint.
// At a zoom of N the area is shown N times as large, every pixel an N x N block; the drawing
// code never sees the zoom: it keeps working in client pixels at 1x.
class ClientArea : public QWidget, public CanvasPort {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 384;
  static constexpr int kFieldSize = 320;

  explicit ClientArea(QWidget* parent = nullptr);
  ~ClientArea() override;

  // The system's paint requests run this, before the picture is put on screen.
  void SetPaintHandler(std::function<void()> handler) { paintHandler_ = std::move(handler); }
  // Every key press and release that reaches the window, Tab and arrows included.
  void SetKeyHandler(std::function<void(QKeyEvent&)> handler) { keyHandler_ = std::move(handler); }

  Bitmap& GetDC() override;
  void ReleaseDC() override;
  Bitmap& BeginPaint() override;
  void EndPaint() override;
  void DrawEdge(const Rect& rect, EdgeKind kind) override;
  std::optional<Bitmap> CreateCompatibleBitmap(int width, int height) override;
  bool ShowPicture(const Bitmap& picture) override;
  void LetGoOfPicture() override;

  // What the playfield shows now.
  const Bitmap& playfield() const { return shownPicture_ != nullptr ? *shownPicture_ : playfield_; }

  int zoom() const { return zoom_; }
  void SetZoom(int zoom);
  // Device pixels per client pixel on the client area's screen: the zoom times the screen's
  // device pixel ratio, to a whole number.
  int scale() const { return scale_; }
  // Keeps a child (a pane) at this place in client pixels at 1x, moved and grown with the zoom.
  void Place(QWidget* child, QRect unzoomed);
  // A placed child looks different (a pane's new text): shown now.
  void ShowPlaced(QWidget& child);
  // Everything painted again: the pictures, the placed children, and what is around them.
  void RepaintAll();
  // Whether the pictures go to the screen through a window of their own (DirectView).
  bool showsDirectly();
  // From now on Qt shows everything, as where there is no direct view.
  void StopShowingDirectly();
  // Once held, what is shown directly goes to the X server in one go when sent: a tick's new
  // score and its frame.
  void HoldDirectPuts() { directPutsHeld_ = true; }
  void SendDirectPuts();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Present();
  // The part of the playfield, in client pixels at 1x, whose pixels differ from the last
  // shown; all of it while nothing has been shown that is known.
  QRect ChangedSinceShown() const;
  void NoteShown(const QRegion& region);
  // The client area's own pixels that hold every device pixel of the client pixels.
  QRect Covering(QRect unzoomed) const;
  void RunPaintHandler(const QRegion& region);
  QRegion Unzoomed(const QRegion& region) const;
  // Client pixels at 1x to the client area's own (logical) pixels.
  int Zoomed(int length) const;
  QRect Zoomed(QRect unzoomed) const;
  void ShowPictures(QPainter& painter, const QRegion& region);
  void ShowPicturesThroughQt(QPainter& painter, int factor, qreal ratio);
  void ShowDirectly(const QRegion& region);
  QRegion OpaquePlaced() const;
  void DrawPlacedInto(QImage& target, QRect within);
  void OnDirectPaintRequest(const QRegion& region);

  struct Placed {
    QPointer<QWidget> child;
    QRect unzoomed;
  };

  Bitmap playfield_{kFieldSize, kFieldSize};
  // A picture shown in place of the playfield's own (the game's back buffer after each frame),
  // until the device context is next taken: it then becomes the playfield's copy.
  const Bitmap* shownPicture_ = nullptr;
  // What a paint request draws into when it covers only part of the playfield; its pixels
  // inside the area to repaint are then taken over. Made at the first such request.
  std::optional<Bitmap> clippedPaint_;
  Bitmap* paintTarget_ = &playfield_;
  // What the playfield's part of the screen shows, to repaint only what a frame changes;
  // unknown after a zoom or a paint request of part of it.
  Bitmap lastShown_{kFieldSize, kFieldSize};
  bool lastShownKnown_ = false;
  QRect presented_;  // the changed part that the frame being presented repaints
  int zoom_ = 1;
  int scale_ = 1;
  std::vector<Placed> placed_;
  QImage panel_;     // the strip below the playfield, in client pixels
  QImage enlarged_;  // where a paint device that is not an image gets the enlarged pictures
  std::unique_ptr<QPainter> panelPainter_;
  bool presenting_ = false;  // a repaint that only shows what was drawn, not a paint request
  std::function<void()> paintHandler_;
  std::function<void(QKeyEvent&)> keyHandler_;
  // Over the client area, on a local X server, until it cannot share an image; the placed
  // children are drawn into it too, and Qt paints them nowhere meanwhile.
  DirectView* direct_ = nullptr;
  bool directPutsHeld_ = false;
};

}  // namespace dravik
