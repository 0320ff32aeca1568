/*
 * Tests the raster operations by comparing them with slow reference versions that handle one pixel
 * at a time and test every coordinate. BitBlt and StretchBlt run over tables of blocks that lie
 * inside, across and outside the bitmaps, and MaskedBlt must give the same pixels as an AND with
 * the mask followed by an OR with the sprite. Sources and destinations carry coordinate patterns,
 * so a shifted or spilled copy changes the result. The masked cases use the game pictures, made
 * once by the generator and shared. Missing bitmaps and the selection rule of SelectObject are
 * checked separately.
 */
#include "render/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>

#include "tools/art/pictures.h"

namespace dravik {
namespace {

// Writes x into the second byte and y into the lowest, on top of base: (3, 2) on 0xff0f0000 gives
// 0xff0f0302. Pixels are all different only while both coordinates stay below 256 and the low 16
// bits of base are zero.
Bitmap Patterned(int width, int height, Pixel base) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bitmap.at(x, y) = base | static_cast<Pixel>(x) << 8 | static_cast<Pixel>(y);
    }
  }
  return bitmap;
}

// One block copy: the destination corner, the size, the source corner and the operation. The name
// also becomes the test's name.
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
      // Handled before the source check, because blackness reads no source and must fill parts of
      // the block that the source does not cover.
      if (c.op == RasterOp::BLACKNESS) {
        to = kBlack;
        continue;
      }
      if (sx < 0 || sy < 0 || sx >= source.width || sy >= source.height) {
        continue;
      }
      const Pixel from = source.at(sx, sy);
      // AND keeps the destination under white and clears it under black; OR adds the source's bits
      // to what is there.
      to = c.op == RasterOp::SRCCOPY ? from : c.op == RasterOp::SRCAND ? (to & from) : (to | from);
    }
  }
  return destination;
}

class BitBltTest : public testing::TestWithParam<BlitCase> {};

TEST_P(BitBltTest, TouchesOnlyTheBlockInsideBothBitmaps) {
  const BlitCase& c = GetParam();
  // The source is smaller than the destination and neither is square, so mixing up width and
  // height, or the two bitmaps' limits, shows.
  const Bitmap source = Patterned(5, 4, 0xff0f0000u);
  Bitmap destination = Patterned(9, 7, 0xff300000u);
  // The reference takes its destination by value, so the bitmap passed to BitBlt below still holds
  // the untouched pattern.
  const Bitmap expected = ReferenceBlit(destination, source, c);

  BitBlt(&destination, c.x, c.y, c.width, c.height, &source, c.sourceX, c.sourceY, c.op);

  EXPECT_EQ(destination.pixels, expected.pixels);
}

// The clipped cases leave a small remainder to copy. ClippedAtRightEdge starts at column 7 of
// nine, so two of its five columns land; ClippedAtLeftAndTop starts at (-2, -3), so three columns
// of one row land, beginning with source pixel (2, 3).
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
  // With no destination there is nothing to compare; the calls only have to return.
  BitBlt(nullptr, 0, 0, 4, 4, &before, 0, 0, RasterOp::SRCCOPY);
  BitBlt(nullptr, 0, 0, 4, 4, nullptr, 0, 0, RasterOp::BLACKNESS);
}

TEST(StretchBltTest, DoublingTurnsEverySourcePixelIntoATwoByTwoBlock) {
  const Bitmap strip = Patterned(160, 480, 0xff000000u);
  Bitmap destination(320, 320, kWhite);

  // Source row 160 is where the second 160-pixel block of the strip begins, so an ignored source
  // offset would show the first block instead.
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
      // Destination pixels from (2, 2) on are covered, two for each source pixel: (5, 5) takes
      // source (2 - 1, 2 + 1) = (1, 3).
      const bool inside = x >= 2 && y >= 2 && 2 + (y - 2) / 2 < 4;
      const Pixel expected = inside ? source.at((x - 2) / 2, 2 + (y - 2) / 2) : kWhite;
      EXPECT_EQ(destination.at(x, y), expected) << x << "," << y;
    }
  }
}

// The game's own sprites and masks, by name.
const std::map<std::string, Bitmap>& GamePictures() {
  // Built on the first call and kept until the program ends, so the references that tests hold
  // into the map stay valid.
  static const std::map<std::string, Bitmap> pictures = [] {
    std::map<std::string, Bitmap> byName;
    for (art::Picture& picture : art::MakeAllPictures()) {
      // The loop variable is a non-const reference so that the bitmap can be moved out of the
      // generator's list instead of copied.
      byName[picture.name] = std::move(picture.bitmap);
    }
    return byName;
  }();
  return pictures;
}

// A sprite and its mask by picture name, and where the block's top left corner goes on a 320 x 320
// field.
struct MaskedCase {
  std::string name;
  const char* sprite;
  const char* mask;
  int x, y;
  friend void PrintTo(const MaskedCase& c, std::ostream* os) { *os << c.name; }
};

class MaskedBltTest : public testing::TestWithParam<MaskedCase> {};

TEST_P(MaskedBltTest, GivesThePixelsOfTheMaskAndThenTheSprite) {
  const MaskedCase& c = GetParam();
  const Bitmap& sprite = GamePictures().at(c.sprite);
  const Bitmap& mask = GamePictures().at(c.mask);
  // The larger width covers both pictures when they differ: a 32-pixel ship through the 36-pixel
  // rock mask is drawn as a 36-pixel block.
  const int size = std::max(sprite.width, mask.width);
  Bitmap twoSteps = Patterned(320, 320, 0xff300000u);
  Bitmap onePass = twoSteps;

  // The AND must come first: it clears the destination where the mask is black, and the OR then
  // fills in the sprite. In the other order the AND would erase the sprite just drawn.
  BitBlt(&twoSteps, c.x, c.y, size, size, &mask, 0, 0, RasterOp::SRCAND);
  BitBlt(&twoSteps, c.x, c.y, size, size, &sprite, 0, 0, RasterOp::SRCPAINT);
  MaskedBlt(&onePass, c.x, c.y, size, size, &mask, &sprite);

  EXPECT_EQ(onePass.pixels, twoSteps.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    GameSprites, MaskedBltTest,
    testing::Values(MaskedCase{"RockInside", "ROCK", "MONOROCK", 100, 60},
                    MaskedCase{"RockAtTheFarCorner", "ROCK", "MONOROCK", 288, 288},
                    MaskedCase{"RockOverTheLeftAndTop", "ROCK", "MONOROCK", -7, -30},
                    MaskedCase{"RockOverTheRight", "ROCK", "MONOROCK", 317, 5},
                    MaskedCase{"RockOutside", "ROCK", "MONOROCK", 320, 40},
                    MaskedCase{"RockOutsideAbove", "ROCK", "MONOROCK", 40, -36},
                    MaskedCase{"ShipInside", "SHIP4", "MONOSHIP4", 36, 0},
                    MaskedCase{"ShipAtTheBottom", "SHIP7", "MONOSHIP7", 3, 300},
                    MaskedCase{"LargeSweeper", "BALL1", "MONOBALL1", 130, 150},
                    MaskedCase{"SmallSweeperClipped", "BALL2", "MONOBALL2", -31, 319},
                    // Pictures of different sizes clip differently: the two steps as they are.
                    MaskedCase{"ShipThroughTheRockMask", "SHIP1", "MONOROCK", 286, 10},
                    MaskedCase{"RockThroughTheShipMask", "ROCK", "MONOSHIP1", 10, 290}),
    [](const testing::TestParamInfo<MaskedCase>& row) { return row.param.name; });

TEST(MaskedBltTest, AMissingPictureLeavesTheOtherStep) {
  const Bitmap& sprite = GamePictures().at("ROCK");
  const Bitmap& mask = GamePictures().at("MONOROCK");
  // Without a mask only the OR with the sprite remains, and without a sprite only the AND with the
  // mask.
  for (const bool maskMissing : {true, false}) {
    Bitmap expected = Patterned(64, 64, 0xff300000u);
    Bitmap destination = expected;
    if (maskMissing) {
      BitBlt(&expected, 5, 5, 36, 36, &sprite, 0, 0, RasterOp::SRCPAINT);
      MaskedBlt(&destination, 5, 5, 36, 36, nullptr, &sprite);
    } else {
      BitBlt(&expected, 5, 5, 36, 36, &mask, 0, 0, RasterOp::SRCAND);
      MaskedBlt(&destination, 5, 5, 36, 36, &mask, nullptr);
    }
    EXPECT_EQ(destination.pixels, expected.pixels) << (maskMissing ? "no mask" : "no sprite");
  }
  // No destination: the call only has to return.
  MaskedBlt(nullptr, 0, 0, 36, 36, &mask, &sprite);
}

// One stretch: the destination block, then the source block, which may have another size.
struct StretchCase {
  std::string name;
  int x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight;
  friend void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.name; }
};

// The stretch pixel by pixel: every destination pixel of the block inside the destination
// takes the source pixel it falls on, if that lies inside the source.
Bitmap ReferenceStretch(Bitmap destination, const Bitmap& source, const StretchCase& c) {
  for (int row = 0; row < c.height; ++row) {
    for (int column = 0; column < c.width; ++column) {
      const int dx = c.x + column, dy = c.y + row;
      // Integer division rounds down to the source pixel. With 12 source columns over 25, column 2
      // takes 24 / 25 = 0 and column 3 takes 36 / 25 = 1; with 12 over 6, column 5 takes 10.
      const int sx = c.sourceX + column * c.sourceWidth / c.width;
      const int sy = c.sourceY + row * c.sourceHeight / c.height;
      const bool inDestination =
          dx >= 0 && dy >= 0 && dx < destination.width && dy < destination.height;
      const bool inSource = sx >= 0 && sy >= 0 && sx < source.width && sy < source.height;
      // A pixel that falls outside either bitmap leaves the destination as it was.
      if (inDestination && inSource) {
        destination.at(dx, dy) = source.at(sx, sy);
      }
    }
  }
  return destination;
}

class StretchBltCases : public testing::TestWithParam<StretchCase> {};

TEST_P(StretchBltCases, EveryPixelTakesTheSourcePixelItFallsOn) {
  const StretchCase& c = GetParam();
  const Bitmap source = Patterned(12, 10, 0xff0f0000u);
  Bitmap destination = Patterned(30, 26, 0xff300000u);
  // Computed before the call, from a copy of the same starting pattern.
  const Bitmap expected = ReferenceStretch(destination, source, c);

  StretchBlt(&destination, c.x, c.y, c.width, c.height, &source, c.sourceX, c.sourceY,
             c.sourceWidth, c.sourceHeight, RasterOp::SRCCOPY);

  EXPECT_EQ(destination.pixels, expected.pixels);
}

// Covers doubling, other whole factors, equal size, uneven factors and shrinking, each against the
// same reference. In DoubledFromTheLeftOfTheField x is -3, so the first visible column is 3, which
// takes source column 3 x 12 / 24 = 1; the next one already takes column 2.
INSTANTIATE_TEST_SUITE_P(
    Blocks, StretchBltCases,
    testing::Values(StretchCase{"DoubledInside", 2, 1, 24, 20, 0, 0, 12, 10},
                    // An odd first column starts halfway through a doubled pixel.
                    StretchCase{"DoubledFromTheLeftOfTheField", -3, -5, 24, 20, 0, 0, 12, 10},
                    StretchCase{"DoubledOverTheRightAndBottom", 11, 9, 24, 20, 2, 3, 12, 10},
                    StretchCase{"DoubledFromBeforeTheSource", 0, 0, 24, 20, -3, -2, 12, 10},
                    StretchCase{"DoubledPastTheSource", 0, 0, 24, 20, 5, 4, 12, 10},
                    StretchCase{"ThreeTimesWideTwiceHigh", 1, 0, 27, 20, 1, 0, 9, 10},
                    StretchCase{"TripledAcrossTheField", -4, -1, 36, 30, 0, 0, 12, 10},
                    StretchCase{"SameSize", 3, 3, 12, 10, 0, 0, 12, 10},
                    StretchCase{"NotAWholeFactor", 0, 0, 25, 21, 0, 0, 12, 10},
                    StretchCase{"Shrunk", 0, 0, 6, 5, 0, 0, 12, 10},
                    StretchCase{"EntirelyOutside", 30, 0, 24, 20, 0, 0, 12, 10}),
    [](const testing::TestParamInfo<StretchCase>& row) { return row.param.name; });

TEST(SelectObjectTest, AMissingBitmapKeepsTheSelection) {
  Bitmap first(1, 1);
  Bitmap second(1, 1);
  Surface surface;
  // A new surface has nothing selected, so the first call returns null as the previous bitmap.
  EXPECT_EQ(SelectObject(surface, &first), nullptr);
  EXPECT_EQ(SelectObject(surface, &second), &first);
  // Passing null still returns the current selection, but the surface keeps it, as the next line
  // checks.
  EXPECT_EQ(SelectObject(surface, nullptr), &second);
  EXPECT_EQ(surface.selected, &second);
}

}  // namespace
}  // namespace dravik
