#pragma once

#include <QPainter>
#include <QPalette>

#include "ports/canvas_port.h"

namespace dravik {

// A two-pixel 3-D border just inside the rectangle, interior untouched. Raised: the outer ring
// light at the top and left, shadow at the bottom and right, the inner ring midlight and dark;
// sunken the other way round.
void PaintEdge(QPainter& painter, const QPalette& palette, const Rect& rect, EdgeKind kind);

}  // namespace dravik
