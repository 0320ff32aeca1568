/*
 * Checks DrawFrame and PaintWindow against pictures composed independently, pixel by pixel, from
 * the same coded sprites. A scene is placed in a world, drawn through the sprite set, and both the
 * back buffer and the fake window are compared with the result of Composed. Other tests read the
 * canvas log to fix the order and number of window calls, and look at which bitmaps stay selected
 * between frames. Painting is tested before the first frame, after one, and with an empty sprite
 * set.
 */
#include "render/frame.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/render/coded_pictures.h"
#include "tests/render/world_builder.h"

namespace dravik::test {
namespace {

using testing::ElementsAre;

// One square sprite on the playfield: its top left corner, its side in pixels and its code in the
// coded pictures.
struct Layer {
  POINT at;
  int size;
  int code;
};

// The playfield as a painter would make it: each pixel shows the topmost layer that is
// opaque there, or the background.
Bitmap Composed(const std::vector<Layer>& bottomToTop) {
  Bitmap picture = CodedBackground();
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 320; ++x) {
      // Walks from the top layer down and stops at the first opaque pixel. A transparent pixel
      // lets the search go on, and the background stays where no layer matches.
      for (auto layer = bottomToTop.rbegin(); layer != bottomToTop.rend(); ++layer) {
        const int u = x - layer->at.x;
        const int v = y - layer->at.y;
        if (u >= 0 && v >= 0 && u < layer->size && v < layer->size && CodedOpaque(u, v)) {
          picture.at(x, y) = CodedSpritePixel(layer->code, u, v);
          break;
        }
      }
    }
  }
  return picture;
}

// Where everything stands in one scene; all points are top left corners in playfield pixels.
struct SceneCase {
  std::string name;
  std::vector<POINT> rocks;
  POINT large;
  POINT small;
  POINT ship;
  int facing;
  friend void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }
};

// The order of the pushes is the stacking order under test: rocks in list order, then the small
// sweeper, the large one and the ship. Facing f uses code f + 1, so facing 7 is SHIP8.
std::vector<Layer> LayersOf(const SceneCase& c) {
  std::vector<Layer> layers;
  for (const POINT& rock : c.rocks) {
    layers.push_back({rock, 36, kRockCode});
  }
  layers.push_back({c.small, 32, kBall2Code});
  layers.push_back({c.large, 32, kBall1Code});
  layers.push_back({c.ship, 32, c.facing + 1});
  return layers;
}

class FrameTest : public testing::Test, protected CodedSetFixture, protected PlacedWorld {
 protected:
  void SetUp() override { ASSERT_TRUE(Create()); }
};

class SceneTest : public testing::TestWithParam<SceneCase>,
                  protected CodedSetFixture,
                  protected PlacedWorld {};

TEST_P(SceneTest, LayersBackgroundRocksSweepersAndShip) {
  const SceneCase& c = GetParam();
  ASSERT_TRUE(Create());
  Place(c.rocks, c.large, c.small, c.ship, c.facing);

  DrawFrame(set, world, canvas);

  const Bitmap expected = Composed(LayersOf(c));
  EXPECT_EQ(set.backBuffer->pixels, expected.pixels);
  // The window must match as well, which shows that the finished frame was copied out whole.
  EXPECT_EQ(canvas.window.pixels, expected.pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneTest,
    testing::Values(
        SceneCase{"RockOverBackground", {{50, 60}}, {250, 0}, {0, 250}, {200, 200}, 0},
        SceneCase{"LaterRockOverEarlier",
                  {{40, 40}, {52, 47}, {60, 30}},
                  {250, 0},
                  {0, 250},
                  {200, 200},
                  0},
        SceneCase{
            "LargeSweeperOverSmallOverRock", {{100, 100}}, {114, 110}, {105, 104}, {250, 250}, 0},
        SceneCase{"ShipOverEverything", {{100, 100}}, {108, 108}, {104, 104}, {102, 103}, 3},
        SceneCase{"EachFacingItsOwnShip", {{0, 0}}, {250, 0}, {0, 250}, {140, 140}, 7},
        // Only 32 of the rock's 36 columns or rows lie inside the playfield.
        SceneCase{"RockAtRightEdge", {{288, 100}}, {0, 0}, {0, 40}, {0, 200}, 0},
        SceneCase{"RockAtBottomEdge", {{100, 288}}, {0, 0}, {0, 40}, {0, 200}, 0},
        SceneCase{"RockInCorner", {{288, 288}}, {288, 0}, {0, 288}, {288, 256}, 1}),
    [](const testing::TestParamInfo<SceneCase>& row) { return row.param.name; });

TEST_F(FrameTest, ShowsTheFrameInOneCopyWithTheWindowBorrowedOnce) {
  Place({{10, 10}}, {40, 40}, {80, 80}, {120, 120}, 2);
  // Creating the set and placing the world may log calls of their own, so the log is emptied just
  // before the call under test.
  canvas.log.clear();

  DrawFrame(set, world, canvas);

  EXPECT_THAT(canvas.log, ElementsAre("GetDC", "ReleaseDC"));
  EXPECT_EQ(canvas.borrowed, 0);
}

TEST_F(FrameTest, AWindowThatShowsTheBackBufferItselfGetsTheFrameWithoutACopy) {
  canvas.showsPictures = true;
  const Bitmap before = canvas.window;
  const SceneCase scene{"", {{10, 10}, {20, 16}}, {40, 40}, {80, 80}, {120, 120}, 2};
  Place(scene.rocks, scene.large, scene.small, scene.ship, scene.facing);
  canvas.log.clear();

  DrawFrame(set, world, canvas);

  EXPECT_THAT(canvas.log, ElementsAre("ShowPicture"));
  // Compares addresses: the canvas must be handed the back buffer itself, not a copy of it.
  EXPECT_EQ(canvas.shown, &*set.backBuffer);
  EXPECT_EQ(set.backBuffer->pixels, Composed(LayersOf(scene)).pixels);
  // ShowPicture returned true, so nothing may be drawn into the window bitmap as well.
  EXPECT_EQ(canvas.window.pixels, before.pixels);
}

TEST_F(FrameTest, BetweenFramesTheSurfacesHoldTheLargeBallAndTheLastFacing) {
  Place({{10, 10}}, {40, 40}, {80, 80}, {120, 120}, 6);
  DrawFrame(set, world, canvas);
  // The small sweeper is drawn before the large one, so the large one's picture and mask at index
  // 0 are the last selected.
  EXPECT_EQ(SelectedBitmap(set.ballSurface), &*set.ballImages[0]);
  EXPECT_EQ(SelectedBitmap(set.ballMaskSurface), &*set.ballMasks[0]);
  EXPECT_EQ(SelectedBitmap(set.shipSurface), &*set.shipImages[6]);
  EXPECT_EQ(SelectedBitmap(set.shipMaskSurface), &*set.shipMasks[6]);
}

TEST_F(FrameTest, AMissingShipFrameDrawsTheFacingLastShown) {
  SpriteSet sparse;
  // The fixture's own set was created earlier with all pictures; only the set made next lacks
  // SHIP4, the picture for facing 3.
  resources.missing.insert("SHIP4");
  ASSERT_TRUE(CreateSpriteSet(sparse, 0, canvas, resources, window));
  Place({{10, 10}}, {40, 40}, {80, 80}, {120, 120}, 3);

  DrawFrame(sparse, world, canvas);

  // The mask still follows the facing; the picture stays the first ship's.
  EXPECT_EQ(SelectedBitmap(sparse.shipSurface), &*sparse.shipImages[0]);
  // Ship pixel (1, 0) is checked because 1 + 0 is not a multiple of 5 and so is opaque; (0, 0)
  // would show what lies beneath. Code 1 is SHIP1.
  EXPECT_EQ(sparse.backBuffer->at(121, 120), CodedSpritePixel(1, 1, 0));
}

TEST_F(FrameTest, PaintingBeforeTheFirstGameShowsTheBareBackground) {
  canvas.log.clear();

  PaintWindow(set, canvas);

  EXPECT_EQ(canvas.window.pixels, CodedBackground().pixels);
  EXPECT_THAT(canvas.log, ElementsAre("BeginPaint", "Raised 0,320,320,384", "Sunken 3,352,317,381",
                                      "Sunken 3,323,317,351", "EndPaint"));
}

TEST_F(FrameTest, PaintingRestoresTheLastFrameAndLeavesTheBackBufferAlone) {
  Place({{30, 30}}, {60, 60}, {90, 90}, {150, 150}, 4);
  DrawFrame(set, world, canvas);
  const Bitmap lastFrame = *set.backBuffer;
  canvas.window = Bitmap(320, 320, kWhite);  // covered by another window meanwhile

  PaintWindow(set, canvas);
  // The second paint would show any change that the first one made to the back buffer.
  PaintWindow(set, canvas);

  EXPECT_EQ(set.backBuffer->pixels, lastFrame.pixels);
  EXPECT_EQ(canvas.window.pixels, lastFrame.pixels);
  EXPECT_EQ(canvas.borrowed, 0);
}

TEST(PaintWithoutSetTest, DrawsOnlyThePanelFrames) {
  FakeCanvas canvas;
  const Bitmap before = canvas.window;
  SpriteSet empty;

  PaintWindow(empty, canvas);

  EXPECT_EQ(canvas.window.pixels, before.pixels);
  // BeginPaint, three panel edges and EndPaint: an empty set skips the picture but not the frames
  // or the paired calls.
  EXPECT_EQ(canvas.log.size(), 5u);
}

}  // namespace
}  // namespace dravik::test
