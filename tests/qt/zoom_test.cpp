// The window's zoom and full screen, on an offscreen screen of 2560 x 1440 (large_screen.json),
// where zooms up to 3 fit: what is on screen at each zoom, the keys, the Zoom menu, full screen.

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <algorithm>

#include "enlargement.h"
#include "pattern_window.h"
#include "platform/qt/bitmap_image.h"
#include "platform/qt/zoom_menu.h"
#include "ports/command_ids.h"
#include "ports/dialog_port.h"

namespace dravik {
namespace {

using testing::ExpectEnlargement;
using testing::PatternAt;

constexpr QSize kClientArea{320, 384};

class ZoomTest : public testing::PatternWindowTest {
 protected:
  void SetUp() override {
    ASSERT_GE(QGuiApplication::primaryScreen()->availableGeometry().height(), 1400)
        << "run with QT_QPA_PLATFORM=offscreen:configfile=large_screen.json";
    PatternWindowTest::SetUp();
  }

  // What the screen shows of the client area now.
  QImage ClientOnScreen() {
    QCoreApplication::processEvents();
    const QRect area(window.client().mapToGlobal(QPoint(0, 0)), window.client().size());
    return window.screen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

  void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
  }
};

TEST_F(ZoomTest, EachZoomShowsANearestNeighbourEnlargementOfThePlainClientArea) {
  window.client().repaint();
  const QImage plain = ClientOnScreen();
  ASSERT_EQ(plain.size(), kClientArea);
  for (int zoom : {2, 3, 1}) {
    SCOPED_TRACE(zoom);
    window.SetZoom(zoom);
    EXPECT_EQ(window.client().size(), kClientArea * zoom);
    ExpectEnlargement(plain, ClientOnScreen(), zoom);
    // A frame drawn straight to the window, without a paint request, is enlarged too.
    Bitmap& dc = window.client().GetDC();
    dc.at(5, 7) = 0xffff0000u;
    window.client().ReleaseDC();
    const QImage shown = ClientOnScreen();
    EXPECT_EQ(shown.pixel(5 * zoom, 7 * zoom), 0xffff0000u);
    EXPECT_EQ(shown.pixel(6 * zoom - 1, 8 * zoom - 1), 0xffff0000u);
    EXPECT_NE(shown.pixel(6 * zoom, 8 * zoom), 0xffff0000u);
  }
}

TEST_F(ZoomTest, TheWindowKeepsAFixedSizeAtEachZoomAndThePanesGrowWithIt) {
  QLabel* score = nullptr;
  window.CreatePane(Pane::Score, "Score: 12");
  score = window.PaneLabel(Pane::Score);
  const int fontHeight = score->fontMetrics().height();
  for (int zoom : {1, 2, 3}) {
    SCOPED_TRACE(zoom);
    window.SetZoom(zoom);
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.size().width(), 320 * zoom);
    EXPECT_EQ(window.client().mapTo(&window, QPoint(0, 0)).y(), window.menuBar()->height());
    EXPECT_EQ(score->geometry(), QRect(6 * zoom, 326 * zoom, 308 * zoom, 22 * zoom));
    EXPECT_EQ(score->fontMetrics().height(), fontHeight);  // the text keeps its size
    EXPECT_EQ(window.menuBar()->font(), QApplication::font(window.menuBar()));
  }
}

TEST_F(ZoomTest, CtrlPlusAndCtrlMinusStepTheZoomWithinWhatFitsAndTheGameSeesNoKey) {
  ASSERT_EQ(window.LargestZoom(), 3);
  events.log.clear();
  const struct {
    int key;
    Qt::KeyboardModifiers modifiers;
    int zoom;
  } steps[] = {
      {Qt::Key_Plus, Qt::ControlModifier, 2},
      {Qt::Key_Equal, Qt::ControlModifier, 3},  // the plus key without Shift
      {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 3},
      {Qt::Key_Minus, Qt::ControlModifier, 2},
      {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 1},
      {Qt::Key_Minus, Qt::ControlModifier, 1},
  };
  for (const auto& step : steps) {
    Press(step.key, step.modifiers);
    EXPECT_EQ(window.zoom(), step.zoom);
  }
  EXPECT_TRUE(events.log.empty()) << events.log.front();
  EXPECT_EQ(window.chosenZoom(), 1);
}

TEST_F(ZoomTest, TheZoomMenuListsEveryZoomThatFitsWithACheckOnTheWindowsAndSetsIt) {
  window.SetZoom(2);
  QMenu* zoomMenu = nullptr;
  for (QAction* action : window.menuBar()->actions()) {
    if (action->menu() && action->menu()->title() == "&Options") {
      zoomMenu = action->menu()->actions().back()->menu();
    }
  }
  ASSERT_NE(zoomMenu, nullptr);
  static_cast<ZoomMenu*>(zoomMenu)->Refresh();
  std::vector<std::string> items;
  for (const QAction* action : zoomMenu->actions()) {
    items.push_back(action->isSeparator() ? "-"
                    : action->isChecked() ? "[x] " + action->text().toStdString()
                                          : action->text().toStdString());
  }
  EXPECT_EQ(items, (std::vector<std::string>{"Zoom &In\tCtrl++", "Zoom &Out\tCtrl+-", "-", "&1x",
                                             "[x] &2x", "&3x", "-", "&Full Screen\tF11"}));
  // The zooms are one radio group; full screen is an item of its own.
  const QActionGroup* zooms = zoomMenu->actions()[3]->actionGroup();
  ASSERT_NE(zooms, nullptr);
  EXPECT_EQ(zooms->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
  EXPECT_EQ(zooms->actions().size(), 3);
  EXPECT_EQ(zoomMenu->actions()[7]->actionGroup(), nullptr);
  zoomMenu->actions()[5]->trigger();
  EXPECT_EQ(window.zoom(), 3);
  zoomMenu->actions()[1]->trigger();
  EXPECT_EQ(window.zoom(), 2);
}

TEST_F(ZoomTest, AStoredZoomLargerThanTheScreenShowsTheLargestThatFitsAndIsKept) {
  window.RestoreZoom(7);
  EXPECT_EQ(window.zoom(), 3);
  EXPECT_EQ(window.chosenZoom(), 7);
  window.RestoreZoom(std::nullopt);  // a first start on this screen: all that fits
  EXPECT_EQ(window.zoom(), 3);
}

TEST_F(ZoomTest, FullScreenCentresTheLargestWholeZoomOnBlackAndLeavingRestoresTheWindow) {
  window.SetZoom(2);
  const QRect before = window.geometry();
  for (int leaveKey : {Qt::Key_F11, Qt::Key_Escape}) {
    SCOPED_TRACE(leaveKey);
    Press(Qt::Key_F11);
    QTest::qWait(20);
    ASSERT_TRUE(window.isFullScreen());
    EXPECT_TRUE(window.inFullScreen());
    EXPECT_EQ(window.geometry(), window.screen()->geometry());
    EXPECT_TRUE(window.menuBar()->isVisible());
    // 1440 less the menu bar leaves room for 3 x 384; 2560 for 8 x 320.
    const QRect stage(window.centralWidget()->mapToGlobal(QPoint(0, 0)),
                      window.centralWidget()->size());
    EXPECT_EQ(stage.height(), 1440 - window.menuBar()->height());
    EXPECT_EQ(window.client().size(), kClientArea * 3);
    const QRect client(window.client().mapToGlobal(QPoint(0, 0)), window.client().size());
    // Centred: the black margins differ by at most the one pixel an odd leftover leaves.
    EXPECT_LE(std::abs((client.left() - stage.left()) - (stage.right() - client.right())), 1);
    EXPECT_LE(std::abs((client.top() - stage.top()) - (stage.bottom() - client.bottom())), 1);
    QCoreApplication::processEvents();
    const QImage shot = window.screen()->grabWindow(0).toImage();
    EXPECT_EQ(shot.pixel(stage.left() + 5, stage.top() + 5), 0xff000000u);
    EXPECT_EQ(shot.pixel(stage.right() - 5, stage.bottom() - 5), 0xff000000u);
    EXPECT_EQ(shot.pixel(client.left() + 3 * 10, client.top() + 3 * 20), PatternAt(10, 20));

    Press(leaveKey);
    QTest::qWait(20);
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_FALSE(window.inFullScreen());
    EXPECT_EQ(window.geometry(), before);
    EXPECT_EQ(window.zoom(), 2);
    EXPECT_EQ(window.client().size(), kClientArea * 2);
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
  }
  EXPECT_TRUE(events.Only("key").empty());
}

// Where a dialog opens: as its template says over the plain playfield, centred on a larger one.
TEST_F(ZoomTest, DialogsAreCentredOverAZoomedOrFullScreenPlayfield) {
  const auto dialogCentre = [this](const char* name) {
    QPoint centre;
    window.RunDialog(name, [&centre](DialogPort& dialog, DialogMessage message, int) {
      if (message == DialogMessage::InitDialog) {
        centre = dynamic_cast<QWidget&>(dialog).geometry().center();
        dialog.EndDialog(IDOK);
      }
      return true;
    });
    return centre;
  };
  const auto playfieldCentre = [this] {
    return QRect(window.client().mapToGlobal(QPoint(0, 0)), window.client().size()).center();
  };
  for (const char* name : {"HELP", "HIGHSCORES", "ENTERNAME"}) {
    SCOPED_TRACE(name);
    window.SetZoom(1);
    EXPECT_GT((dialogCentre(name) - playfieldCentre()).manhattanLength(), 2)
        << "at 1x the template places it";
    window.SetZoom(2);
    EXPECT_LE((dialogCentre(name) - playfieldCentre()).manhattanLength(), 2);
    Press(Qt::Key_F11);
    QTest::qWait(20);
    ASSERT_TRUE(window.inFullScreen());
    EXPECT_LE((dialogCentre(name) - playfieldCentre()).manhattanLength(), 2);
    Press(Qt::Key_F11);
    QTest::qWait(20);
  }
}

TEST_F(ZoomTest, AltEnterTogglesFullScreenAsF11Does) {
  for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
    const Qt::KeyboardModifiers alt =
        enter == Qt::Key_Enter ? Qt::AltModifier | Qt::KeypadModifier : Qt::AltModifier;
    Press(enter, alt);
    QTest::qWait(20);
    EXPECT_TRUE(window.inFullScreen()) << enter;
    Press(enter, alt);
    QTest::qWait(20);
    EXPECT_FALSE(window.inFullScreen()) << enter;
  }
  EXPECT_TRUE(events.Only("key").empty());
}

TEST_F(ZoomTest, TheWindowManagersOwnFullScreenRequestFillsTheScreenToo) {
  window.setWindowState(Qt::WindowFullScreen);
  QTest::qWait(20);
  EXPECT_TRUE(window.inFullScreen());
  EXPECT_EQ(window.client().size(), kClientArea * 3);
  window.setWindowState(Qt::WindowNoState);
  QTest::qWait(20);
  EXPECT_FALSE(window.inFullScreen());
  EXPECT_EQ(window.client().size(), kClientArea);
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

// Counts the paint requests a widget gets, and whether one covered all of it (but for its
// children).
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) : widget_(widget) { widget.installEventFilter(this); }
  bool wholeRepainted = false;
  QRegion painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const QRegion& region = static_cast<QPaintEvent*>(event)->region();
      // QRegion::contains(QRect) only tells an overlap: nothing of the widget may be left out
      // but what its children (the panes, counted on their own) paint themselves.
      const QRegion left =
          QRegion(widget_.rect()).subtracted(region).subtracted(widget_.childrenRegion());
      wholeRepainted = wholeRepainted || left.isEmpty();
      painted += region;
    }
    return false;
  }

 private:
  QWidget& widget_;
};

// A window system may hand the window new, empty buffers for a new size or state (Wayland
// does when full screen ends): the client area and its panes are then painted again, whole,
// from the back buffer, never moved over as pixels that may be gone.
TEST_F(ZoomTest, AfterEveryChangeOfSizeOrStateTheWholeWindowIsPaintedAgain) {
  window.CreatePane(Pane::Status, "Stopped");
  window.CreatePane(Pane::Score, "Score: 0");
  // At zoom 3 the client area keeps its size in full screen and only moves.
  for (int zoom : {1, 3}) {
    SCOPED_TRACE(zoom);
    window.SetZoom(zoom);
    QTest::qWait(20);
    for (Qt::WindowState state : {Qt::WindowFullScreen, Qt::WindowNoState}) {
      SCOPED_TRACE(state);
      PaintCounter client(window.client());
      PaintCounter score(*window.PaneLabel(Pane::Score));
      PaintCounter status(*window.PaneLabel(Pane::Status));
      events.log.clear();
      window.setWindowState(state);
      QTest::qWait(50);
      EXPECT_TRUE(client.wholeRepainted);
      EXPECT_TRUE(score.wholeRepainted);
      EXPECT_TRUE(status.wholeRepainted);
      EXPECT_FALSE(events.Only("paint").empty()) << "the paint handler drew the playfield";
    }
  }
}

// A frame repaints only the blocks of the pixels that changed since the last one shown: what
// the screen shows must still be what a repaint of everything would show.
TEST_F(ZoomTest, AFrameRepaintsOnlyWhatChangedAndShowsWhatAWholeRepaintWould) {
  Bitmap backBuffer(320, 320);
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 320; ++x) {
      backBuffer.at(x, y) = PatternAt(x, y);
    }
  }
  const auto drawSprite = [&](int left, int top, Pixel colour) {
    for (int y = std::max(0, top); y < std::min(320, top + 12); ++y) {
      for (int x = std::max(0, left); x < std::min(320, left + 12); ++x) {
        backBuffer.at(x, y) = colour;
      }
    }
  };
  for (int zoom : {1, 2}) {
    SCOPED_TRACE(zoom);
    window.SetZoom(zoom);
    QTest::qWait(20);
    ASSERT_TRUE(window.client().ShowPicture(backBuffer));
    const QRect panel(0, 320 * zoom, 320 * zoom, 64 * zoom);
    const QImage panelShown = ClientOnScreen().copy(panel);
    // Sprites move, one across the playfield's right and bottom edges, one off its left.
    const struct {
      int x, y;
    } moves[] = {{40, 50}, {43, 50}, {43, 58}, {310, 300}, {314, 314}, {-6, 100}, {0, 0}};
    for (const auto& move : moves) {
      SCOPED_TRACE(std::to_string(move.x) + "," + std::to_string(move.y));
      drawSprite(move.x, move.y, 0xffff0000u);
      drawSprite(200 - move.x / 2, 120, 0xff0000ffu);
      PaintCounter client(window.client());
      ASSERT_TRUE(window.client().ShowPicture(backBuffer));
      EXPECT_FALSE(client.painted.isEmpty());
      EXPECT_FALSE((QRegion(window.client().rect()) - client.painted).isEmpty());
      const QImage shown = ClientOnScreen();
      ExpectEnlargement(ImageView(backBuffer), shown.copy(0, 0, 320 * zoom, 320 * zoom), zoom);
      EXPECT_EQ(shown.copy(panel), panelShown);
      // The next frame puts the background back where the sprites were.
      for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 320; ++x) {
          backBuffer.at(x, y) = PatternAt(x, y);
        }
      }
    }
    ASSERT_TRUE(window.client().ShowPicture(backBuffer));
    PaintCounter client(window.client());
    ASSERT_TRUE(window.client().ShowPicture(backBuffer));
    Bitmap& dc = window.client().GetDC();
    window.client().ReleaseDC();
    EXPECT_TRUE(client.painted.isEmpty()) << "a frame with no change paints nothing";
    dc.at(319, 319) = 0xff00ff00u;
    window.client().ReleaseDC();
    EXPECT_EQ(client.painted, QRegion(319 * zoom, 319 * zoom, zoom, zoom));
  }
}

}  // namespace
}  // namespace dravik
