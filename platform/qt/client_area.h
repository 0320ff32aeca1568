#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/canvas_port.h"
#include "render/bitmap.h"

namespace dravik {

// The main window's client area, 320 x 384: the playfield on top, the panel strip below.
// The playfield's device context is a 320 x 320 bitmap kept here; whatever is drawn into it
// is on screen as soon as it is given back. The panel strip keeps the edges of the last paint.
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

  // What the playfield shows now.
  const Bitmap& playfield() const { return playfield_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void RunPaintHandler(const QRegion& region);

  Bitmap playfield_{kFieldSize, kFieldSize};
  QImage panel_;  // the strip below the playfield, in client pixels
  std::unique_ptr<QPainter> panelPainter_;
  bool presenting_ = false;  // a repaint that only shows what was drawn, not a paint request
  std::function<void()> paintHandler_;
  std::function<void(QKeyEvent&)> keyHandler_;
};

}  // namespace dravik
