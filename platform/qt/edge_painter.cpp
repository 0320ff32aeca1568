#include "platform/qt/edge_painter.h"

namespace dravik {
namespace {

// One ring of the border, one pixel wide, `inset` pixels inside the rectangle. The bottom and
// right sides own the top-right and bottom-left corners, as in the platform's own bevels.
void PaintRing(QPainter& painter, const Rect& rect, int inset, const QColor& topLeft,
               const QColor& bottomRight) {
  const int left = rect.left + inset;
  const int top = rect.top + inset;
  const int right = rect.right - 1 - inset;  // inclusive
  const int bottom = rect.bottom - 1 - inset;
  if (right < left || bottom < top) {
    return;
  }
  painter.fillRect(left, top, right - left, 1, topLeft);
  painter.fillRect(left, top, 1, bottom - top, topLeft);
  painter.fillRect(left, bottom, right - left + 1, 1, bottomRight);
  painter.fillRect(right, top, 1, bottom - top + 1, bottomRight);
}

}  // namespace

void PaintEdge(QPainter& painter, const QPalette& palette, const Rect& rect, EdgeKind kind) {
  const QColor light = palette.color(QPalette::Light);
  const QColor midlight = palette.color(QPalette::Midlight);
  const QColor dark = palette.color(QPalette::Dark);
  const QColor shadow = palette.color(QPalette::Shadow);
  if (kind == EdgeKind::Raised) {
    PaintRing(painter, rect, 0, light, shadow);
    PaintRing(painter, rect, 1, midlight, dark);
  } else {
    PaintRing(painter, rect, 0, dark, light);
    PaintRing(painter, rect, 1, shadow, midlight);
  }
}

}  // namespace dravik
