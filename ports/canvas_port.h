#pragma once

#include <optional>

#include "ports/bitmap.h"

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

  // Puts a whole playfield picture (320 x 320) on screen as if it had been copied into the
  // device context and given back, but without the copy: a canvas that can, shows the picture
  // itself and makes the device context its copy only when it is next taken (GetDC,
  // BeginPaint) or when told to let go. False where the canvas cannot; the caller then copies
  // the picture in as usual. Until the canvas has let go, the caller keeps the picture alive
  // and changes it only to show it again.
  virtual bool ShowPicture(const Bitmap& /*picture*/) { return false; }
  // The device context becomes a copy of the picture being shown, which is no longer read.
  virtual void LetGoOfPicture() {}
};

}  // namespace dravik
