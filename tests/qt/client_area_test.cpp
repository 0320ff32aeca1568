/*
 * Shows a real window and compares what reaches the screen, or the playfield bitmap behind it,
 * with what was drawn. Pixels get there in three ways: drawing between GetDC and ReleaseDC,
 * lending a whole picture with ShowPicture, or a paint request that runs the fixture's handler.
 * The handler fills green by default, so a test that still sees its own red or blue afterwards
 * knows that fill did not reach the place. The event log tells whether a paint request came at
 * all.
 */
#include "platform/qt/client_area.h"

#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include "platform/qt/qt_main_window.h"
#include "recording_events.h"

namespace dravik {
namespace {

using testing::RecordingEvents;

constexpr Pixel kRed = 0xffff0000u;
constexpr Pixel kGreen = 0xff00ff00u;
constexpr Pixel kBlue = 0xff0000ffu;

void Fill(Bitmap& bitmap, Pixel colour) {
  std::fill(bitmap.pixels.begin(), bitmap.pixels.end(), colour);
}

// A shown window whose paint handler does what PaintWindow does: the playfield from a "back
// buffer", then the three edges of the panel.
class ClientAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handlers are in place before Create and ShowCentred, because showing the window already
    // brings paint requests.
    window.SetEvents(events);
    window.SetQuitHandler([] {});
    events.onPaint = [this] {
      Bitmap& dc = canvas().BeginPaint();
      Fill(dc, backBuffer);
      canvas().DrawEdge({0, 320, 320, 384}, EdgeKind::Raised);
      canvas().DrawEdge({3, 352, 317, 381}, EdgeKind::Sunken);
      canvas().DrawEdge({3, 323, 317, 351}, EdgeKind::Sunken);
      canvas().EndPaint();
    };
    ASSERT_TRUE(window.Create());
    window.ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Drops the paints caused by showing the window, so the tests count from zero.
    events.log.clear();
  }

  ClientArea& canvas() { return window.client(); }

  // What the screen shows at a client position, without asking for a paint.
  QRgb OnScreen(int x, int y) {
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    // The grab is in device pixels: the client position is moved to window coordinates first and
    // then scaled, so at a ratio of 2 a window position of (10, 10) is read at (20, 20).
    const QPoint at = canvas().mapTo(&window, QPoint(x, y)) * shot.devicePixelRatio();
    return shot.pixel(at);
  }

  QRgb Role(QPalette::ColorRole role) { return canvas().palette().color(role).rgb(); }

  RecordingEvents events;
  QtMainWindow window;
  Pixel backBuffer = kGreen;
};

TEST_F(ClientAreaTest, WhatIsDrawnIntoTheDeviceContextShowsAtOnceWithoutAPaintRequest) {
  Fill(canvas().GetDC(), kRed);
  canvas().ReleaseDC();
  EXPECT_TRUE(events.Only("paint").empty());
  EXPECT_EQ(OnScreen(10, 10), kRed);
  EXPECT_EQ(OnScreen(319, 319), kRed);
}

TEST_F(ClientAreaTest, APaintRequestRunsTheHandlerAndShowsItsPlayfieldAndEdges) {
  canvas().repaint();
  EXPECT_EQ(events.Only("paint").size(), 1u);
  struct Case {
    int x, y;
    QPalette::ColorRole role;
  };
  // Right and bottom are exclusive: {3, 352, 317, 381} has its last outer pixel at (316, 380) and
  // its last inner one at (315, 379). x 2 lies between the raised edge's two rings and the sunken
  // edges, which begin at 3.
  const Case cases[] = {
      {0, 320, QPalette::Light},    {319, 383, QPalette::Shadow},    // raised, outer ring
      {1, 321, QPalette::Midlight}, {318, 382, QPalette::Dark},      // raised, inner ring
      {3, 352, QPalette::Dark},     {316, 380, QPalette::Light},     // sunken, outer ring
      {4, 353, QPalette::Shadow},   {315, 379, QPalette::Midlight},  // sunken, inner ring
      {2, 340, QPalette::Window},   {5, 354, QPalette::Window},      // background, gap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(OnScreen(c.x, c.y), Role(c.role));
  }
  EXPECT_EQ(OnScreen(100, 100), kGreen);
}

TEST_F(ClientAreaTest, ARepaintOfThePanelAloneLeavesThePlayfieldAsItWas) {
  Fill(canvas().GetDC(), kBlue);
  canvas().ReleaseDC();
  // The handler still fills the whole bitmap green, but only rows 320 to 383 were asked for, so
  // the fill must not reach the playfield above them.
  canvas().repaint(0, 320, 320, 64);
  EXPECT_EQ(events.Only("paint").size(), 1u);
  EXPECT_EQ(canvas().playfield().at(10, 10), kBlue);
  EXPECT_EQ(OnScreen(10, 10), kBlue);
  EXPECT_EQ(OnScreen(0, 320), Role(QPalette::Light));
}

TEST_F(ClientAreaTest, AShownPictureIsOnScreenUntilTheDeviceContextIsTakenAndThenItsCopy) {
  Bitmap picture(320, 320, kRed);
  ASSERT_TRUE(canvas().ShowPicture(picture));
  EXPECT_TRUE(events.Only("paint").empty());
  EXPECT_EQ(OnScreen(10, 10), kRed);

  Fill(picture, kBlue);  // the next frame
  ASSERT_TRUE(canvas().ShowPicture(picture));
  EXPECT_EQ(OnScreen(319, 319), kBlue);
  EXPECT_EQ(canvas().playfield().at(0, 0), kBlue);

  // Taking the device context copies the shown picture into the client area's own bitmap; from
  // here on the two are separate.
  Bitmap& dc = canvas().GetDC();
  EXPECT_EQ(dc.at(160, 160), kBlue);
  Fill(picture, kGreen);  // no longer read
  EXPECT_EQ(canvas().playfield().at(160, 160), kBlue);
  dc.at(10, 10) = kRed;
  canvas().ReleaseDC();
  EXPECT_EQ(OnScreen(10, 10), kRed);
  EXPECT_EQ(OnScreen(11, 10), kBlue);
}

TEST_F(ClientAreaTest, AShownPictureIsLetGoOfByAPaintRequestOrWhenAsked) {
  for (const bool paint : {true, false}) {
    SCOPED_TRACE(paint ? "a paint request of the panel" : "let go of");
    {
      // Lives only for this block, so the client area must hold its own copy when the block ends.
      // Each pass has its own colour, so the second cannot succeed on pixels left by the first.
      Bitmap picture(320, 320, paint ? kRed : kBlue);
      ASSERT_TRUE(canvas().ShowPicture(picture));
      if (paint) {
        canvas().repaint(0, 320, 320, 64);
      } else {
        canvas().LetGoOfPicture();
      }
    }  // the picture is gone
    EXPECT_EQ(canvas().playfield().at(10, 10), paint ? kRed : kBlue);
    canvas().repaint(0, 320, 320, 64);
    EXPECT_EQ(OnScreen(10, 10), paint ? kRed : kBlue);
  }
}

TEST_F(ClientAreaTest, OnlyAWholePlayfieldIsShownAndNeverInsideAPaintRequest) {
  const Bitmap small(100, 100, kRed);
  EXPECT_FALSE(canvas().ShowPicture(small));
  const Bitmap whole(320, 320, kRed);
  // Starts as true so that the test also fails when the handler does not run.
  bool shownInPaint = true;
  events.onPaint = [&] {
    canvas().BeginPaint();
    shownInPaint = canvas().ShowPicture(whole);
    canvas().EndPaint();
  };
  canvas().repaint();
  EXPECT_FALSE(shownInPaint);
  EXPECT_NE(canvas().playfield().at(10, 10), kRed);
}

TEST_F(ClientAreaTest, PixelsStaySharpOnAHighDensityScreen) {
  Bitmap& dc = canvas().GetDC();
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 320; ++x) {
      dc.at(x, y) = (x + y) % 2 ? kRed : kBlue;
    }
  }
  backBuffer = 0;  // the handler must not paint over the checkerboard here
  events.onPaint = nullptr;
  QImage doubled(640, 768, QImage::Format_RGB32);
  doubled.setDevicePixelRatio(2);
  canvas().render(&doubled);
  for (int x = 0; x < 8; ++x) {
    SCOPED_TRACE(x);
    // Each client pixel covers 2 by 2 device pixels: x 5 belongs to client pixel 2, which is blue.
    // Neighbours differ in colour, so smoothing would show as a mixed value.
    const Pixel expected = (x / 2) % 2 ? kRed : kBlue;
    EXPECT_EQ(doubled.pixel(x, 0), expected);
    EXPECT_EQ(doubled.pixel(x, 1), expected);
  }
}

TEST_F(ClientAreaTest, CompatibleBitmapsAreBlackAndOfTheAskedSize) {
  const auto bitmap = canvas().CreateCompatibleBitmap(320, 200);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->width, 320);
  EXPECT_EQ(bitmap->height, 200);
  EXPECT_EQ(bitmap->at(319, 199), kBlack);
  EXPECT_FALSE(canvas().CreateCompatibleBitmap(0, 10));
  EXPECT_FALSE(canvas().CreateCompatibleBitmap(10, -1));
}

}  // namespace
}  // namespace dravik
