#include "platform/qt/edge_painter.h"

#include <qdrawutil.h>

namespace dravik {

void PaintEdge(QPainter& painter, const QPalette& palette, const Rect& rect, EdgeKind kind) {
  // Qt's Windows panel is this very border: the bottom and right sides own the top-right and
  // bottom-left corners, and without a fill the interior is left alone.
  qDrawWinPanel(&painter, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                palette, kind == EdgeKind::Sunken);
}

}  // namespace dravik
