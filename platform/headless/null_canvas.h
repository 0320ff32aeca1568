#pragma once

#include <optional>

#include "ports/canvas_port.h"

namespace dravik {

// A canvas without pixels, for runs that only want the rules (the simulator): the device
// context and every bitmap made for it are 0 x 0, so whatever is drawn clips away to nothing
// and a tick costs what its rules cost. Pictures loaded from resources keep their sizes; only
// what they would be drawn into is empty.
class NullCanvas : public CanvasPort {
 public:
  Bitmap& GetDC() override { return nothing_; }
  void ReleaseDC() override {}
  Bitmap& BeginPaint() override { return nothing_; }
  void EndPaint() override {}
  void DrawEdge(const Rect&, EdgeKind) override {}
  std::optional<Bitmap> CreateCompatibleBitmap(int, int) override { return Bitmap(); }

 private:
  Bitmap nothing_;
};

}  // namespace dravik
