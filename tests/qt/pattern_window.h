#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include "platform/qt/qt_main_window.h"
#include "recording_events.h"

namespace dravik::testing {

// A pattern in which every pixel differs from its neighbours, so that a misplaced block
// shows.
inline Pixel PatternAt(int x, int y) {
  const auto mixed = static_cast<Pixel>(x) * 2654435761u ^ static_cast<Pixel>(y) * 39573731u;
  return 0xff000000u | (mixed & 0xffffffu);
}

// The window, shown at zoom 1, whose paint requests draw the pattern into the playfield and
// the three edges of the panel, as the program's own painting would.
class PatternWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.SetEvents(events);
    window.SetQuitHandler([] {});
    events.onPaint = [this] {
      Bitmap& dc = window.client().BeginPaint();
      for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 320; ++x) {
          dc.at(x, y) = PatternAt(x, y);
        }
      }
      window.client().DrawEdge({0, 320, 320, 384}, EdgeKind::Raised);
      window.client().DrawEdge({3, 352, 317, 381}, EdgeKind::Sunken);
      window.client().DrawEdge({3, 323, 317, 351}, EdgeKind::Sunken);
      window.client().EndPaint();
    };
    ASSERT_TRUE(window.Create());
    window.RestoreZoom(1);
    window.ShowCentred();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  RecordingEvents events;
  QtMainWindow window;
};

}  // namespace dravik::testing
