/*
 * Drives StepCrashAnimation tick by tick and compares what reaches the window with the coded
 * explosion frames. The fixture draws a normal frame, keeps a copy of it and raises the crash
 * flag; each Tick then fills the fake window with a marker colour, steps once and works out which
 * frame, if any, was shown. The tests follow this to the last frame, repaint in the middle and at
 * the end, and step a world without a crash.
 */
#include "render/crash_animation.h"

#include <gtest/gtest.h>

#include <string>

#include "render/frame.h"
#include "tests/render/coded_pictures.h"
#include "tests/render/world_builder.h"

namespace dravik::test {
namespace {

// Coded explosion pixels have a red byte of at least 0x10, so this colour cannot come from one of
// them.
constexpr Pixel kUntouched = 0xff0a0b0cu;
constexpr int kNoFrame = -1;

Bitmap Doubled(int frame) {
  Bitmap picture(320, 320);
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 320; ++x) {
      // A 160-pixel frame fills the 320-pixel window, so halving the coordinates repeats each
      // source pixel in a 2 x 2 block: (5, 3) shows (2, 1).
      picture.at(x, y) = BoomPixel(frame, x / 2, y / 2);
    }
  }
  return picture;
}

// The explosion after a crash found in tick T: the crash frame is in the back buffer and
// StartCrash has just set the flag.
class CrashAnimationTest : public testing::Test, protected CodedSetFixture, protected PlacedWorld {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Create());
    Place({{140, 140}}, {100, 100}, {80, 80}, {150, 150}, 0);
    DrawFrame(set, world, canvas);
    // A copy is needed because the last explosion frame overwrites the back buffer.
    crashFrame = *set.backBuffer;
    world.crashActive = 1;
  }

  // One tick; the frame index drawn on the window in it, or kNoFrame.
  int Tick(bool& ended) {
    canvas.window = Bitmap(320, 320, kUntouched);
    canvas.log.clear();
    ended = StepCrashAnimation(world, set, canvas, window);
    EXPECT_EQ(canvas.borrowed, 0);
    if (canvas.log.empty()) {
      EXPECT_EQ(canvas.window.at(0, 0), kUntouched);
      return kNoFrame;
    }
    // Exactly one borrow and one return of the window are allowed in a tick that draws.
    EXPECT_EQ(canvas.log, (std::vector<std::string>{"GetDC", "ReleaseDC"}));
    for (int k = 0; k < 8; ++k) {
      if (canvas.window.pixels == Doubled(k).pixels) {
        return k;
      }
    }
    ADD_FAILURE() << "the window shows no whole explosion frame";
    return kNoFrame;
  }

  Bitmap crashFrame;
};

TEST_F(CrashAnimationTest, ShowsOneFrameEverySecondTickFromTheTickAfterTheCrash) {
  struct Row {
    int tick;  // after the crash tick T
    int frame;
    bool ends;
  };
  // Even ticks draw nothing and odd tick t shows frame (t - 1) / 2, so tick 15 shows frame 7 and
  // ends the run. The last two rows check that nothing follows.
  const Row rows[] = {{0, kNoFrame, false},  {1, 0, false},         {2, kNoFrame, false},
                      {3, 1, false},         {4, kNoFrame, false},  {5, 2, false},
                      {6, kNoFrame, false},  {7, 3, false},         {8, kNoFrame, false},
                      {9, 4, false},         {10, kNoFrame, false}, {11, 5, false},
                      {12, kNoFrame, false}, {13, 6, false},        {14, kNoFrame, false},
                      {15, 7, true},         {16, kNoFrame, false}, {17, kNoFrame, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE("tick T+" + std::to_string(row.tick));
    bool ended = false;
    EXPECT_EQ(Tick(ended), row.frame);
    EXPECT_EQ(ended, row.ends);
    EXPECT_EQ(window.paneTexts.size(), row.tick >= 15 ? 1u : 0u);
    // The back buffer keeps the crash frame until the last explosion frame replaces it.
    EXPECT_EQ(set.backBuffer->pixels, row.tick < 15 ? crashFrame.pixels : Doubled(7).pixels);
  }
  ASSERT_EQ(window.paneTexts.size(), 1u);
  EXPECT_EQ(window.paneTexts[0].first, Pane::Status);
  EXPECT_EQ(window.paneTexts[0].second, "Stopped");
  EXPECT_EQ(world.crashActive, 0);
  EXPECT_EQ(world.crashDivider, 0);
  EXPECT_EQ(world.crashFrame, 0);
}

TEST_F(CrashAnimationTest, ARepaintDuringTheExplosionShowsTheCrashFrame) {
  bool ended = false;
  // By tick 6 frames 0 to 2 have gone to the window only, so a repaint from the back buffer still
  // brings up the crash frame.
  for (int tick = 0; tick <= 6; ++tick) {
    Tick(ended);
  }
  PaintWindow(set, canvas);
  EXPECT_EQ(canvas.window.pixels, crashFrame.pixels);

  for (int tick = 7; tick <= 15; ++tick) {
    Tick(ended);
  }
  PaintWindow(set, canvas);
  EXPECT_EQ(canvas.window.pixels, Doubled(7).pixels);
}

TEST(CrashAnimationIdleTest, DoesNothingWithoutACrash) {
  CodedSetFixture fixture;
  ASSERT_TRUE(fixture.Create());
  GameWorld world;
  fixture.canvas.log.clear();
  for (int tick = 0; tick < 20; ++tick) {
    EXPECT_FALSE(StepCrashAnimation(world, fixture.set, fixture.canvas, fixture.window));
  }
  EXPECT_TRUE(fixture.canvas.log.empty());
  EXPECT_EQ(world.crashDivider, 0);
  EXPECT_EQ(world.crashFrame, 0);
}

}  // namespace
}  // namespace dravik::test
