#include "render/raster.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace dravik {
namespace {

Bitmap Patterned(int width, int height, Pixel base) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bitmap.at(x, y) = base | static_cast<Pixel>(x) << 8 | static_cast<Pixel>(y);
    }
  }
  return bitmap;
}

struct BlitCase {
  std::string name;
  int x, y, width, height, sourceX, sourceY;
  RasterOp op;
  friend void PrintTo(const BlitCase& c, std::ostream* os) { *os << c.name; }
};

// The block copy pixel by pixel: whatever lies outside either bitmap is left alone.
Bitmap ReferenceBlit(Bitmap destination, const Bitmap& source, const BlitCase& c) {
  for (int j = 0; j < c.height; ++j) {
    for (int i = 0; i < c.width; ++i) {
      const int dx = c.x + i, dy = c.y + j, sx = c.sourceX + i, sy = c.sourceY + j;
      if (dx < 0 || dy < 0 || dx >= destination.width || dy >= destination.height) {
        continue;
      }
      Pixel& to = destination.at(dx, dy);
      if (c.op == RasterOp::BLACKNESS) {
        to = kBlack;
        continue;
      }
      if (sx < 0 || sy < 0 || sx >= source.width || sy >= source.height) {
        continue;
      }
      const Pixel from = source.at(sx, sy);
      to = c.op == RasterOp::SRCCOPY ? from : c.op == RasterOp::SRCAND ? (to & from) : (to | from);
    }
  }
  return destination;
}

class BitBltTest : public testing::TestWithParam<BlitCase> {};

TEST_P(BitBltTest, TouchesOnlyTheBlockInsideBothBitmaps) {
  const BlitCase& c = GetParam();
  const Bitmap source = Patterned(5, 4, 0xff0f0000u);
  Bitmap destination = Patterned(9, 7, 0xff300000u);
  const Bitmap expected = ReferenceBlit(destination, source, c);

  BitBlt(&destination, c.x, c.y, c.width, c.height, &source, c.sourceX, c.sourceY, c.op);

  EXPECT_EQ(destination.pixels, expected.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BitBltTest,
    testing::Values(BlitCase{"CopyInside", 2, 1, 5, 4, 0, 0, RasterOp::SRCCOPY},
                    BlitCase{"AndInside", 2, 1, 5, 4, 0, 0, RasterOp::SRCAND},
                    BlitCase{"OrInside", 2, 1, 5, 4, 0, 0, RasterOp::SRCPAINT},
                    BlitCase{"BlacknessIgnoresSource", 1, 1, 20, 3, 0, 0, RasterOp::BLACKNESS},
                    // Must not spill into the next row.
                    BlitCase{"ClippedAtRightEdge", 7, 0, 5, 4, 0, 0, RasterOp::SRCCOPY},
                    BlitCase{"ClippedAtBottomEdge", 0, 5, 5, 4, 0, 0, RasterOp::SRCCOPY},
                    BlitCase{"ClippedAtLeftAndTop", -2, -3, 5, 4, 0, 0, RasterOp::SRCCOPY},
                    BlitCase{"ClippedAtSourceEdge", 0, 0, 5, 4, 3, 2, RasterOp::SRCCOPY},
                    BlitCase{"NegativeSourceOrigin", 0, 0, 5, 4, -1, -2, RasterOp::SRCPAINT},
                    BlitCase{"EntirelyOutside", 9, 7, 5, 4, 0, 0, RasterOp::SRCCOPY},
                    BlitCase{"BlacknessOutside", -6, 2, 5, 4, 0, 0, RasterOp::BLACKNESS},
                    BlitCase{"EmptyBlock", 1, 1, 0, 4, 0, 0, RasterOp::SRCCOPY}),
    [](const testing::TestParamInfo<BlitCase>& row) { return row.param.name; });

TEST(BitBltTest, MissingBitmapsDrawNothing) {
  Bitmap destination = Patterned(4, 4, 0xff300000u);
  const Bitmap before = destination;
  BitBlt(&destination, 0, 0, 4, 4, nullptr, 0, 0, RasterOp::SRCCOPY);
  EXPECT_EQ(destination.pixels, before.pixels);
  BitBlt(nullptr, 0, 0, 4, 4, &before, 0, 0, RasterOp::SRCCOPY);
  BitBlt(nullptr, 0, 0, 4, 4, nullptr, 0, 0, RasterOp::BLACKNESS);
}

TEST(StretchBltTest, DoublingTurnsEverySourcePixelIntoATwoByTwoBlock) {
  const Bitmap strip = Patterned(160, 480, 0xff000000u);
  Bitmap destination(320, 320, kWhite);

  StretchBlt(&destination, 0, 0, 320, 320, &strip, 0, 160, 160, 160, RasterOp::SRCCOPY);

  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 320; ++x) {
      ASSERT_EQ(destination.at(x, y), strip.at(x / 2, 160 + y / 2)) << x << "," << y;
    }
  }
}

TEST(StretchBltTest, ClipsAtTheDestinationAndTheSource) {
  const Bitmap source = Patterned(4, 4, 0xff000000u);
  Bitmap destination(6, 6, kWhite);

  // Doubled at (2, 2): only source pixels 0..1 fit; source rows past the bitmap are skipped.
  StretchBlt(&destination, 2, 2, 8, 8, &source, 0, 2, 4, 4, RasterOp::SRCCOPY);

  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 2 && y >= 2 && 2 + (y - 2) / 2 < 4;
      const Pixel expected = inside ? source.at((x - 2) / 2, 2 + (y - 2) / 2) : kWhite;
      EXPECT_EQ(destination.at(x, y), expected) << x << "," << y;
    }
  }
}

TEST(SelectObjectTest, AMissingBitmapKeepsTheSelection) {
  Bitmap first(1, 1);
  Bitmap second(1, 1);
  Surface surface;
  EXPECT_EQ(SelectObject(surface, &first), nullptr);
  EXPECT_EQ(SelectObject(surface, &second), &first);
  EXPECT_EQ(SelectObject(surface, nullptr), &second);
  EXPECT_EQ(surface.selected, &second);
}

}  // namespace
}  // namespace dravik
