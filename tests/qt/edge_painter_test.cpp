#include "platform/qt/edge_painter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

namespace dravik {
namespace {

// The colour each pixel of a two-pixel border should have: outer ring, then inner ring; the
// top and left sides light on a raised edge, the bottom and right (with the top-right and
// bottom-left corners) dark; a sunken edge the other way round. Nothing else is touched.
QRgb Expected(const QPalette& palette, const Rect& r, EdgeKind kind, int x, int y, QRgb outside) {
  const int right = r.right - 1;
  const int bottom = r.bottom - 1;
  const int ring = std::min({x - r.left, y - r.top, right - x, bottom - y});
  if (ring < 0 || ring > 1) {
    return outside;
  }
  const bool farSide = x == right - ring || y == bottom - ring;
  using R = QPalette::ColorRole;
  const R raised[2][2] = {{R::Light, R::Shadow}, {R::Midlight, R::Dark}};
  const R sunken[2][2] = {{R::Dark, R::Light}, {R::Shadow, R::Midlight}};
  const R role = (kind == EdgeKind::Raised ? raised : sunken)[ring][farSide ? 1 : 0];
  return palette.color(role).rgb();
}

TEST(EdgePainter, DrawsTheTwoRingsOfTheThreePanesPixelForPixel) {
  const QPalette palette = QApplication::palette();
  const QRgb untouched = 0xff123456u;
  struct Case {
    Rect rect;
    EdgeKind kind;
  };
  const Case cases[] = {{{0, 320, 320, 384}, EdgeKind::Raised},
                        {{3, 352, 317, 381}, EdgeKind::Sunken},
                        {{3, 323, 317, 351}, EdgeKind::Sunken}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rect.top) + (c.kind == EdgeKind::Raised ? " raised" : " sunken"));
    QImage image(320, 384, QImage::Format_RGB32);
    image.fill(untouched);
    {
      QPainter painter(&image);
      PaintEdge(painter, palette, c.rect, c.kind);
    }
    int wrong = 0;
    for (int y = 0; y < image.height() && wrong < 5; ++y) {
      for (int x = 0; x < image.width() && wrong < 5; ++x) {
        if (image.pixel(x, y) != Expected(palette, c.rect, c.kind, x, y, untouched)) {
          ADD_FAILURE() << "at " << x << "," << y;
          ++wrong;
        }
      }
    }
  }
}

}  // namespace
}  // namespace dravik
