#pragma once

#include "platform/headless/call_log.h"
#include "ports/canvas_port.h"

namespace dravik {

// The playfield's device context as a plain 320 x 320 bitmap; memory bitmaps can be made to
// run out, for the start-up failure paths.
class HeadlessCanvas : public CanvasPort {
 public:
  explicit HeadlessCanvas(CallLog& log) : log_(&log) {}

  Bitmap& GetDC() override;
  void ReleaseDC() override;
  Bitmap& BeginPaint() override;
  void EndPaint() override;
  void DrawEdge(const Rect& rect, EdgeKind kind) override;
  std::optional<Bitmap> CreateCompatibleBitmap(int width, int height) override;

  // After this many bitmaps have been made, every further one fails; negative: never.
  int bitmapsBeforeFailure = -1;

  Bitmap& screen() { return screen_; }
  int bitmapsMade() const { return bitmapsMade_; }
  int openDCs() const { return openDCs_; }

 private:
  CallLog* log_;
  Bitmap screen_{320, 320};
  int bitmapsMade_ = 0;
  int openDCs_ = 0;
};

}  // namespace dravik
