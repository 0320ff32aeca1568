#include "platform/web/web_canvas.h"

#include <algorithm>

#include "platform/web/page.h"
#include "platform/web/rgba_pixels.h"

namespace dravik {

std::optional<Bitmap> WebCanvas::CreateCompatibleBitmap(int width, int height) {
  if (width <= 0 || height <= 0 || width > kLargestBitmap || height > kLargestBitmap) {
    return std::nullopt;
  }
  return Bitmap(width, height);
}

Bitmap& WebCanvas::GetDC() {
  LetGoOfPicture();
  return client_;
}

// The finished back buffer goes to the page as it is; the client area takes a copy only when
// a drawing reads it back (the explosion draws over the last frame).
bool WebCanvas::ShowPicture(const Bitmap& picture) {
  if (picture.width != kPlayfield || picture.height != kPlayfield) {
    return false;
  }
  shown_ = &picture;
  Present(picture);
  return true;
}

void WebCanvas::LetGoOfPicture() {
  if (shown_ == nullptr) {
    return;
  }
  std::copy(shown_->pixels.begin(), shown_->pixels.end(), client_.pixels.begin());
  shown_ = nullptr;
}

// Only the rectangle that changed is put on the page's canvas, which keeps the rest.
void WebCanvas::Present(const Bitmap& picture) {
  const ChangedRect changed = UpdateRgba(picture, kPlayfield, kPlayfield, frame_);
  page::Present(frame_.rgba.data(), kPlayfield, kPlayfield, changed);
}

}  // namespace dravik
