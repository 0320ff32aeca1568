// The playfield on a screen of a fractional device pixel ratio (1.5, fractional_screen.json),
// as with QT_SCALE_FACTOR=1.5: every zoom shows each pixel as a block of a whole number of
// device pixels, all blocks of one size, never rows of 1, 2, 1, 2.

#include <gtest/gtest.h>

#include <QScreen>

#include "enlargement.h"
#include "pattern_window.h"
#include "platform/qt/client_area.h"

namespace dravik {
namespace {

using testing::ExpectEnlargement;

constexpr qreal kRatio = 1.5;

class FractionalScreen : public testing::PatternWindowTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), kRatio)
        << "run with QT_QPA_PLATFORM=offscreen:configfile=fractional_screen.json";
    PatternWindowTest::SetUp();
  }
  // The playfield as the screen shows it, in device pixels.
  QImage ShownPlayfield(int blockSize) {
    const QImage shown = window.client().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int side = ClientArea::kFieldSize * blockSize;
    EXPECT_GE(shown.width(), side);
    EXPECT_GE(shown.height(), side);
    return shown.copy(0, 0, side, side);
  }
};

TEST_F(FractionalScreen, EveryZoomShowsThePlayfieldInBlocksOfAWholeNumberOfDevicePixels) {
  QImage plain(ClientArea::kFieldSize, ClientArea::kFieldSize, QImage::Format_RGB32);
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      plain.setPixel(x, y, testing::PatternAt(x, y));
    }
  }
  struct Case {
    int zoom;
    int blockSize;  // the nearest whole number to zoom x 1.5
  };
  for (const Case c : {Case{1, 2}, Case{2, 3}, Case{3, 5}}) {
    SCOPED_TRACE(c.zoom);
    window.SetZoom(c.zoom);
    ASSERT_EQ(window.zoom(), c.zoom);
    EXPECT_EQ(window.client().scale(), c.blockSize);
    ExpectEnlargement(plain, ShownPlayfield(c.blockSize), c.blockSize);
  }
}

}  // namespace
}  // namespace dravik
