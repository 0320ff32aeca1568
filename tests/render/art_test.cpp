/*
 * Checks the committed PNG pictures against fixed sizes, against the rules for sprites and their
 * masks, and against the generator that draws them. Committed reads a picture by name from the
 * folder DRAVIK_PICTURES_DIR, and the tests then work on its pixels alone. Two suites run once per
 * table row; the generator tests compare pixels and file names, and the rest measure shape, colour
 * and direction. A pixel holds alpha in its top byte, then red, green and blue, which is what the
 * shifts by 24, 16 and 8 take apart. The tests share no changing state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <ostream>
#include <set>
#include <string>

#include "tools/art/pictures.h"
#include "tools/art/png_io.h"

namespace dravik {
namespace {

std::string PicturePath(const std::string& name) {
  return std::string(DRAVIK_PICTURES_DIR) + "/" + name + ".png";
}

// A fatal assertion cannot be used in a function that returns a value, so an unreadable file is
// recorded as a failure and the caller goes on with a default Bitmap.
Bitmap Committed(const std::string& name) {
  std::optional<Bitmap> picture = art::ReadPng(PicturePath(name));
  if (!picture) {
    ADD_FAILURE() << name << ".png cannot be read";
    return Bitmap();
  }
  return *picture;
}

struct PictureSize {
  std::string name;
  int width;
  int height;
  bool opaque;  // every pixel with alpha 0xff, as the raster expects of playfield pictures
  // GoogleTest finds this by argument type and prints the picture's name for a row instead of the
  // bytes of the struct.
  friend void PrintTo(const PictureSize& c, std::ostream* os) { *os << c.name; }
};

class CommittedPictureTest : public testing::TestWithParam<PictureSize> {};

TEST_P(CommittedPictureTest, HasItsExactSize) {
  const PictureSize& expected = GetParam();
  const Bitmap picture = Committed(expected.name);
  EXPECT_EQ(picture.width, expected.width);
  EXPECT_EQ(picture.height, expected.height);
  if (expected.opaque) {
    // The assertion stops at the first bad pixel; BACKGROUND alone could otherwise report 320 x
    // 320 = 102400 failures.
    for (const Pixel p : picture.pixels) {
      ASSERT_EQ(p >> 24, 0xffu) << expected.name << " is not opaque";
    }
  }
}

std::vector<PictureSize> AllSizes() {
  std::vector<PictureSize> sizes = {{"BACKGROUND", 320, 320, true}};
  for (int n = 1; n <= 8; ++n) {
    sizes.push_back({"SHIP" + std::to_string(n), 32, 32, true});
    sizes.push_back({"MONOSHIP" + std::to_string(n), 32, 32, true});
  }
  for (const char* name : {"BALL1", "MONOBALL1", "BALL2", "MONOBALL2"}) {
    sizes.push_back({name, 32, 32, true});
  }
  sizes.push_back({"ROCK", 36, 36, true});
  sizes.push_back({"MONOROCK", 36, 36, true});
  // Eight frames of 160 x 160 stand one below the other, so frame n begins at row 160 * n.
  sizes.push_back({"BOOMANIM", 160, 1280, true});
  sizes.push_back({"KEY", 200, 150, true});
  // For the icons and the cursor the flag is false, which leaves their alpha unchecked here; the
  // cursor's has a test of its own.
  sizes.push_back({"MAINICON32", 32, 32, false});
  sizes.push_back({"MAINICON16", 16, 16, false});
  sizes.push_back({"CURSOR", 32, 32, false});
  return sizes;
}

// GoogleTest accepts only letters, digits and underscores in these names, and no name twice, so a
// picture added to the table must keep to that.
INSTANTIATE_TEST_SUITE_P(Pictures, CommittedPictureTest, testing::ValuesIn(AllSizes()),
                         [](const testing::TestParamInfo<PictureSize>& row) {
                           return row.param.name;
                         });

// The parameter is the sprite's name without the prefix; the test adds MONO to find the mask.
class MaskRuleTest : public testing::TestWithParam<std::string> {};

// The mask is white where the sprite is transparent and black where it is opaque; the sprite
// is pure black under white and never pure black under black (that would show as a hole).
TEST_P(MaskRuleTest, SpriteAndMaskAgree) {
  const Bitmap sprite = Committed(GetParam());
  const Bitmap mask = Committed("MONO" + GetParam());
  ASSERT_EQ(sprite.width, mask.width);
  ASSERT_EQ(sprite.height, mask.height);
  int opaque = 0;
  // One index walks both pictures, which is why width and height are asserted equal first.
  for (std::size_t i = 0; i < mask.pixels.size(); ++i) {
    const Pixel m = mask.pixels[i];
    ASSERT_TRUE(m == kBlack || m == kWhite) << "mask pixel " << i << " is " << std::hex << m;
    if (m == kWhite) {
      ASSERT_EQ(sprite.pixels[i], kBlack) << "sprite pixel " << i << " tints the background";
    } else {
      ASSERT_NE(sprite.pixels[i], kBlack) << "sprite pixel " << i << " is a hole";
      ++opaque;
    }
  }
  // A mask that is white all over with a sprite that is black all over would pass the loop, yet
  // draw nothing.
  EXPECT_GT(opaque, 0);
}

INSTANTIATE_TEST_SUITE_P(Pairs, MaskRuleTest,
                         testing::Values("SHIP1", "SHIP2", "SHIP3", "SHIP4", "SHIP5", "SHIP6",
                                         "SHIP7", "SHIP8", "ROCK", "BALL1", "BALL2"));

TEST(ArtGeneratorTest, ReproducesEveryCommittedPicture) {
  std::set<std::string> made;
  for (const art::Picture& picture : art::MakeAllPictures()) {
    made.insert(picture.name + ".png");
    const Bitmap committed = Committed(picture.name);
    EXPECT_EQ(committed.width, picture.bitmap.width) << picture.name;
    // Comparing inside EXPECT_TRUE keeps pixel values out of the message, which then gives just
    // the name and the remedy.
    EXPECT_TRUE(committed.pixels == picture.bitmap.pixels)
        << picture.name << ".png differs from what the generator draws: run make_art";
  }
  // The names are compared as whole sets, so a picture the generator no longer draws fails as
  // well. Any other file put in the folder fails too.
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(DRAVIK_PICTURES_DIR)) {
    files.insert(entry.path().filename().string());
  }
  EXPECT_EQ(files, made) << "every committed picture comes from the generator";
}

// The page draws each picture when it is first asked for, by its name or its mask's.
TEST(ArtGeneratorTest, EachPictureAloneIsTheOneAllPicturesHave) {
  for (const art::Picture& picture : art::MakeAllPictures()) {
    // One call can give several pictures, such as a sprite along with its mask, so the one asked
    // for is looked up by name.
    const std::vector<art::Picture> alone = art::MakePicture(picture.name);
    const auto same = std::find_if(alone.begin(), alone.end(), [&](const art::Picture& made) {
      return made.name == picture.name;
    });
    ASSERT_NE(same, alone.end()) << picture.name;
    EXPECT_TRUE(same->bitmap.pixels == picture.bitmap.pixels) << picture.name;
    EXPECT_EQ(same->hasAlpha, picture.hasAlpha) << picture.name;
  }
  EXPECT_TRUE(art::MakePicture("NOSUCH").empty());
  // The mask prefix with no sprite name after it stands for no picture.
  EXPECT_TRUE(art::MakePicture("MONO").empty());
}

// The opaque footprint's width and its centre, from the mask.
void Footprint(const Bitmap& mask, int& width, double& centreX, double& centreY) {
  // The edges start crossed, so the first black pixel sets both. Without a black pixel the width
  // comes out negative and the centres are 0/0, not a number, so the caller's checks fail.
  int left = mask.width, right = -1;
  double sumX = 0, sumY = 0;
  int count = 0;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (mask.at(x, y) == kBlack) {
        left = std::min(left, x);
        right = std::max(right, x);
        // The half makes this the middle of the pixel: a ball over columns 5 to 26 has width 22
        // and centre 16.0, the exact middle of a 32-pixel picture.
        sumX += x + 0.5;
        sumY += y + 0.5;
        ++count;
      }
    }
  }
  width = right - left + 1;
  centreX = sumX / count;
  centreY = sumY / count;
}

TEST(SweeperArtTest, BallsAreRedAndCentredWithTheirSizes) {
  struct Row {
    const char* name;
    int width;
  };
  for (const Row& row : {Row{"BALL1", 22}, Row{"BALL2", 10}}) {
    SCOPED_TRACE(row.name);
    int width = 0;
    double cx = 0, cy = 0;
    Footprint(Committed(std::string("MONO") + row.name), width, cx, cy);
    EXPECT_NEAR(width, row.width, 1);
    EXPECT_NEAR(cx, 16, 0.5);
    EXPECT_NEAR(cy, 16, 0.5);
    const Pixel middle = Committed(row.name).at(16, 17);
    // Red has to be more than twice green; blue is not looked at.
    EXPECT_GT((middle >> 16) & 0xff, 2 * ((middle >> 8) & 0xff)) << "not red";
  }
}

// The ship's gold nose points along its facing: SHIPn (n - 1) x 45 degrees clockwise from
// east, y downward.
TEST(ShipArtTest, EachFrameFacesItsOwnDirection) {
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE("SHIP" + std::to_string(n));
    const Bitmap ship = Committed("SHIP" + std::to_string(n));
    double sumX = 0, sumY = 0;
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) {
        const Pixel p = ship.at(x, y);
        const double r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // Gold means red above 60, green over 55% of red and blue under 45% of it. With 200, 160,
        // 60 the limits are 110 and 90, so it counts; a grey of 200, 200, 200 fails on blue.
        if (r > 60 && g > 0.55 * r && b < 0.45 * r) {
          // Offsets from the middle of the picture add up to an arrow towards the gold. Its length
          // does not matter to atan2, so the sums need no division by a count.
          sumX += x + 0.5 - 16;
          sumY += y + 0.5 - 16;
        }
      }
    }
    // As y grows downward, a positive angle turns clockwise: gold straight below the middle gives
    // 90, the facing of SHIP3.
    const double angle = std::atan2(sumY, sumX) * 180 / std::numbers::pi;
    const double expected = (n - 1) * 45.0;
    // atan2 gives -180 to 180 while the expected angle runs to 315. For SHIP8 a measured -45
    // differs by -360, which the remainder turns into 0.
    const double off = std::remainder(angle - expected, 360.0);
    // The limit is below 22.5, half the step between frames, so no frame can pass for its
    // neighbour.
    EXPECT_LT(std::abs(off), 20.0) << "points at " << angle << " degrees";
  }
}

TEST(ExplosionArtTest, EndsInABlastFadingToPlainWhite) {
  const Bitmap strip = Committed("BOOMANIM");
  // The mean of one colour channel over one frame: shift 16 is red, 8 is green and 0 is blue.
  const auto mean = [&](int frame, int shift) {
    double sum = 0;
    for (int y = 160 * frame; y < 160 * frame + 160; ++y) {
      for (int x = 0; x < 160; ++x) {
        sum += (strip.at(x, y) >> shift) & 0xff;
      }
    }
    return sum / (160 * 160);
  };
  for (int frame = 4; frame <= 6; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_GT(mean(frame, 16), mean(frame, 0) + 40) << "not yellow";
    EXPECT_GT(mean(frame, 8), mean(frame, 0) + 20) << "not yellow";
  }
  // Yellow pales as its blue rises, so growing blue means over frames 4 to 6 are the fade towards
  // white.
  EXPECT_LT(mean(4, 0), mean(5, 0));
  EXPECT_LT(mean(5, 0), mean(6, 0)) << "does not fade to pale yellow";
  // Row 1120 is 7 * 160, the start of the last frame.
  for (int y = 1120; y < 1280; ++y) {
    for (int x = 0; x < 160; ++x) {
      ASSERT_EQ(strip.at(x, y), kWhite) << "frame 7 is plain white";
    }
  }
}

TEST(CursorArtTest, IsSeeThroughAroundItsHotSpot) {
  const Bitmap cursor = Committed("CURSOR");
  EXPECT_EQ(cursor.at(16, 16) >> 24, 0xffu) << "the hot spot is marked";
  // The first element spells out its type, which lets the others be plain braces. Besides the
  // corners, a point halfway from a corner to the hot spot must have alpha 0.
  for (const auto& [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}, {8, 8}}) {
    EXPECT_EQ(cursor.at(x, y) >> 24, 0u) << x << "," << y;
  }
}

}  // namespace
}  // namespace dravik
