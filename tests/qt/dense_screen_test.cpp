// The program's pictures on a high-density screen: an offscreen screen at a device pixel ratio
// of 2 (dense_screen.json), where Qt draws every widget at twice its size. Whatever the program
// shows must then be its 1x picture with every pixel an exact square block.

#include <gtest/gtest.h>

#include <QScreen>

#include "enlargement.h"
#include "pattern_window.h"
#include "platform/qt/picture_button.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/sharp_picture.h"

namespace dravik {
namespace {

using testing::ExpectEnlargement;

constexpr int kRatio = 2;

// The widget as the screen draws it, in device pixels.
QImage OnDenseScreen(QWidget& widget) {
  return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The same widget drawn at 1x, over the same background.
QImage AtOneX(QWidget& widget) {
  QImage plain(widget.size(), QImage::Format_RGB32);
  widget.render(&plain);
  return plain;
}

class DenseScreen : public testing::PatternWindowTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), kRatio)
        << "run with QT_QPA_PLATFORM=offscreen:configfile=dense_screen.json";
    PatternWindowTest::SetUp();
  }
};

TEST_F(DenseScreen, EveryZoomShowsTheClientAreaInSharpBlocksOfZoomTimesTheRatio) {
  const QImage plain = AtOneX(window.client());
  for (int zoom : {1, 2, 3}) {
    SCOPED_TRACE(zoom);
    window.SetZoom(zoom);
    ASSERT_EQ(window.zoom(), zoom);
    ExpectEnlargement(plain, OnDenseScreen(window.client()), zoom * kRatio);
  }
}

TEST_F(DenseScreen, TheProgramsPicturesInDialogsStaySharp) {
  const auto noProcedure = [](DialogPort&, DialogMessage, int) { return false; };
  for (const char* name : {"ABOUT", "HELP", "ENTERNAME"}) {
    SCOPED_TRACE(name);
    QtDialog dialog(*FindDialogTemplate(name), noProcedure, &window, QPoint());
    std::vector<SharpPicture*> icons;  // no meta-object of its own: found by its C++ type
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
      if (auto* icon = dynamic_cast<SharpPicture*>(child)) {
        icons.push_back(icon);
      }
    }
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons.front()->size(), QSize(32, 32));
    ASSERT_FALSE(icons.front()->picture().isNull());
    ExpectEnlargement(AtOneX(*icons.front()), OnDenseScreen(*icons.front()), kRatio);
  }
  QtDialog help(*FindDialogTemplate("HELP"), noProcedure, &window, QPoint());
  help.SetItemBitmap(1001, ToBitmap(LoadPicture("KEY")));
  help.ResizeItem(1001, 200, 150);
  ExpectEnlargement(AtOneX(*help.Item(1001)), OnDenseScreen(*help.Item(1001)), kRatio);
}

}  // namespace
}  // namespace dravik
