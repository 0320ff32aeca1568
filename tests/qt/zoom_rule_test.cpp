#include "platform/qt/zoom_rule.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

constexpr QSize kClientArea{320, 384};

struct Screen {
  const char* name;
  QSize available;
  QSize around;  // the menu bar and the window manager's frame
  int firstStart;
  int largest;
};

// The available areas leave room for a panel; around is a menu bar and a title bar's frame.
TEST(ZoomRule, AFirstStartTakesTheLargestZoomThatFitsFrameIncluded) {
  const Screen screens[] = {
      {"1280x1024 with a panel", {1280, 994}, {10, 63}, 2, 2},
      {"1920x1080", {1920, 1040}, {10, 63}, 2, 2},
      {"1920x1200", {1920, 1170}, {10, 63}, 2, 2},
      {"2560x1440", {2560, 1400}, {10, 63}, 3, 3},
      {"3840x2160", {3840, 2120}, {10, 63}, 5, 5},
      {"4K at a device pixel ratio of 2", {1920, 1050}, {10, 63}, 2, 2},
      {"portrait 1080x1920", {1080, 1880}, {10, 63}, 3, 3},
      {"800x600", {800, 570}, {10, 63}, 1, 1},
      {"a netbook, 1024x600", {1024, 570}, {10, 63}, 1, 1},
      {"smaller than the window", {300, 300}, {10, 63}, 1, 1},
      {"no screen at all", {0, 0}, {0, 0}, 1, 1},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(FirstStartZoom(kClientArea, s.around, s.available), s.firstStart);
    EXPECT_EQ(LargestZoomThatFits(kClientArea, s.around, s.available), s.largest);
  }
}

TEST(ZoomRule, TheWholeWindowCountsNotOnlyTheClientArea) {
  // 2 x 384 = 768 fits 800 alone, but not with a 40-pixel menu bar and frame.
  EXPECT_EQ(LargestZoomThatFits(kClientArea, {}, {2000, 800}), 2);
  EXPECT_EQ(LargestZoomThatFits(kClientArea, {0, 40}, {2000, 800}), 1);
  EXPECT_EQ(LargestZoomThatFits(kClientArea, {}, {2000, 768}), 2);
}

}  // namespace
}  // namespace dravik
