/*
 * Divides the room left beside the window's surroundings by the unzoomed size; the tighter
 * direction decides.
 */
#include "platform/qt/zoom_rule.h"

#include <algorithm>

namespace dravik {

int LargestZoomThatFits(QSize unzoomed, QSize around, QSize available) {
  if (unzoomed.isEmpty()) {
    return 1;
  }
  // Whole division rounds down: (1920 - 20) / 640 gives 2.
  const int across = (available.width() - around.width()) / unzoomed.width();
  const int down = (available.height() - around.height()) / unzoomed.height();
  return std::max(1, std::min(across, down));
}

int FirstStartZoom(QSize unzoomed, QSize around, QSize available) {
  return LargestZoomThatFits(unzoomed, around, available);
}

}  // namespace dravik
