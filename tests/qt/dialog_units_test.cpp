#include "platform/qt/dialog_units.h"

#include <gtest/gtest.h>

#include <string>

namespace dravik {
namespace {

TEST(DialogUnits, TheAverageWidthIsTheAlphabetsWidthOver52Rounded) {
  struct Case {
    int alphabetWidth;
    int average;
  };
  // Halves go up: 338 / 52 = 6.5.
  const Case cases[] = {{312, 6}, {337, 6}, {338, 7}, {364, 7}, {389, 7}, {390, 8}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alphabetWidth);
    EXPECT_EQ(AverageCharWidth(c.alphabetWidth), c.average);
  }
}

TEST(DialogUnits, UnitsBecomePixelsRoundedToTheNearest) {
  const DialogUnits units{6, 13};  // the classic 8-point dialog font
  struct Case {
    int x, y;
    QPoint pixels;
  };
  // A unit is a quarter of the width across and an eighth of the height down: 148 * 6 / 4 = 222,
  // and 229 * 13 / 8 = 372.1, which gives 372.
  const Case cases[] = {
      {0, 0, {0, 0}}, {4, 8, {6, 13}},     {148, 229, {222, 372}}, {1, 1, {2, 2}},
      {3, 3, {5, 5}}, {-4, -8, {-6, -13}}, {2, 4, {3, 7}},  // 1.5 and 6.5 round up, as the
                                                            // platform's own conversion does
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(ToPixels(units, c.x, c.y), c.pixels);
  }
}

TEST(DialogUnits, ARectangleConvertsBothCornersSoNeighboursStillMeet) {
  const DialogUnits units{7, 15};
  const DialogControl left{1, ControlKind::Text, 1, 1, 1, 1, ""};
  const DialogControl right{2, ControlKind::Text, 2, 2, 1, 1, ""};
  const QRect a = ToPixels(units, left);
  const QRect b = ToPixels(units, right);
  // The shared corner, 2 units each way, falls at 3.5 and 3.75 pixels and rounds to 4 for both.
  // QRect::right() would be one less than this sum.
  EXPECT_EQ(a.x() + a.width(), b.x());
  EXPECT_EQ(a.y() + a.height(), b.y());
}

// A picture laid out in pixels of the templates' font takes the same room under another, by
// the smaller factor, so that it keeps its shape and reaches no further on either side.
TEST(DialogUnits, APictureTakesTheRoomItHasInTheTemplatesFont) {
  struct Case {
    DialogUnits units;
    QSize size;
  };
  const Case cases[] = {
      {{6, 13}, {200, 150}},  // the templates' own font: the picture's own size
      {{7, 17}, {233, 175}},  // wider than tall: the width decides
      {{8, 15}, {231, 173}},  // taller than wide: the height decides
      {{12, 26}, {400, 300}},
      {{5, 11}, {167, 125}},  // a smaller font: a smaller picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.units.baseX) + "x" + std::to_string(c.units.baseY));
    EXPECT_EQ(ScaledFromTemplateUnits(c.units, {200, 150}), c.size);
  }
}

// In its room the picture is shown in whole blocks of its own pixels, as many as fit, and
// only a room smaller than the picture itself shrinks it.
TEST(DialogUnits, APictureIsShownInWholeBlocksThatFitItsRoom) {
  struct Case {
    DialogUnits units;
    QSize size;
  };
  const Case cases[] = {
      {{6, 13}, {200, 150}},  // the templates' own font
      {{7, 17}, {200, 150}},  // a room of 233 x 175: one block per pixel, the rest left free
      {{12, 26}, {400, 300}},  // a room of exactly twice the picture
      {{17, 37}, {400, 300}},  // a room of 567 x 425: two blocks, three would not fit
      {{5, 11}, {167, 125}},  // a room smaller than the picture: the picture shrinks to it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.units.baseX) + "x" + std::to_string(c.units.baseY));
    EXPECT_EQ(PictureSizeInRoom(c.units, {200, 150}), c.size);
  }
}

}  // namespace
}  // namespace dravik
