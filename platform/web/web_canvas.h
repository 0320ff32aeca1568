#pragma once

#include <cstdint>
#include <vector>

#include "platform/web/rgba_pixels.h"
#include "ports/canvas_port.h"

namespace dravik {

// The client area as a bitmap of the window's size, of which the page's <canvas> shows the
// 320 x 320 playfield each time a drawing ends; the panes below it are the page's own.
class WebCanvas : public CanvasPort {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 384;
  static constexpr int kPlayfield = 320;
  static constexpr int kLargestBitmap = 4096;

  Bitmap& GetDC() override;
  void ReleaseDC() override { Present(client_); }
  Bitmap& BeginPaint() override { return GetDC(); }
  void EndPaint() override { Present(client_); }
  // The panes' edges are drawn by the page's style sheet.
  void DrawEdge(const Rect& /*rect*/, EdgeKind /*kind*/) override {}
  std::optional<Bitmap> CreateCompatibleBitmap(int width, int height) override;
  bool ShowPicture(const Bitmap& picture) override;
  void LetGoOfPicture() override;

 private:
  void Present(const Bitmap& picture);

  Bitmap client_{kWidth, kHeight};
  const Bitmap* shown_ = nullptr;  // the back buffer last shown, not yet copied here
  RgbaFrame frame_;
};

}  // namespace dravik
