#pragma once

#include <optional>

#include "render/bitmap.h"

namespace dravik {

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;   // exclusive
  int bottom = 0;  // exclusive
};

enum class EdgeKind { Raised, Sunken };

// The window's client area as the drawing code sees it. The playfield's device context is a
// 320 x 320 bitmap: whatever is drawn into it between GetDC and ReleaseDC (or BeginPaint and
// EndPaint) appears on screen.
class CanvasPort {
 public:
  virtual ~CanvasPort() = default;
  virtual Bitmap& GetDC() = 0;
  virtual void ReleaseDC() = 0;
  // A paint request from the system; the panel strip below the playfield has been cleared
  // to the window's background colour.
  virtual Bitmap& BeginPaint() = 0;
  virtual void EndPaint() = 0;
  // Only inside a paint request: a two-pixel 3-D border just inside the rectangle (client
  // coordinates, 320 x 384), in the system's 3-D colours, interior left alone.
  virtual void DrawEdge(const Rect& rect, EdgeKind kind) = 0;
  // A bitmap in the window's format; none when it cannot be made.
  virtual std::optional<Bitmap> CreateCompatibleBitmap(int width, int height) = 0;
};

}  // namespace dravik
