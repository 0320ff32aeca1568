/*
 * Serves one in-memory bitmap as the screen and logs each call made on it. GetDC and BeginPaint
 * raise the same counter that ReleaseDC and EndPaint lower, so zero shows that the calls balance
 * in number, not that each was closed by its own partner.
 */
#include "platform/headless/headless_canvas.h"

#include <string>

namespace dravik {

Bitmap& HeadlessCanvas::GetDC() {
  log_->Add("GetDC");
  ++openDCs_;
  return screen_;
}

void HeadlessCanvas::ReleaseDC() {
  log_->Add("ReleaseDC");
  --openDCs_;
}

Bitmap& HeadlessCanvas::BeginPaint() {
  log_->Add("BeginPaint");
  ++openDCs_;
  return screen_;
}

void HeadlessCanvas::EndPaint() {
  log_->Add("EndPaint");
  --openDCs_;
}

void HeadlessCanvas::DrawEdge(const Rect& rect, EdgeKind kind) {
  log_->Add("DrawEdge " + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
            std::to_string(rect.right) + "," + std::to_string(rect.bottom) +
            (kind == EdgeKind::Raised ? " Raised" : " Sunken"));
}

std::optional<Bitmap> HeadlessCanvas::CreateCompatibleBitmap(int width, int height) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  // With a limit of 2, the third request fails, and so does each later one, since failures are not
  // counted.
  if (bitmapsBeforeFailure >= 0 && bitmapsMade_ >= bitmapsBeforeFailure) {
    log_->Add("CreateCompatibleBitmap " + size + " -> failed");
    return std::nullopt;
  }
  log_->Add("CreateCompatibleBitmap " + size);
  ++bitmapsMade_;
  return Bitmap(width, height);
}

}  // namespace dravik
