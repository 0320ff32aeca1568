// The pictures put straight into the X server's shared memory show what Qt itself would show:
// in play, at zooms 1 and 2, after a pane's text changes, and after a box over the playfield
// has gone; and keys typed with the pointer over it reach the game. Run on a real X server
// (on_x_server.sh), with Qt's xcb platform.

#include <gtest/gtest.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <optional>

#include "platform/files/file_registry.h"
#include "platform/files/registry_path.h"
#include "platform/headless/headless_audio.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt/program.h"
#include "platform/qt/x11_shared_image.h"
#include "ports/command_ids.h"

namespace dravik {
namespace {

class DirectViewTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "run with QT_QPA_PLATFORM=xcb";
    ASSERT_TRUE(dataHome.isValid());
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    registry.emplace(files, DefaultRegistryPathFromEnvironment());
    program.emplace(audio, *registry);
    program->window().SetQuitHandler([] {});
    ASSERT_TRUE(program->Start());
    window().StopTimer();  // the test ticks
    window().SetZoom(GetParam());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    Settle();
  }
  void TearDown() override {
    if (program && !window().destroyed()) {
      window().DestroyMainWindow();
    }
    qunsetenv("XDG_DATA_HOME");
  }

  QtMainWindow& window() { return program->window(); }
  ClientArea& client() { return window().client(); }
  static void Settle() {
    QTest::qWait(150);  // the X server's answers and exposures in
    QCoreApplication::processEvents();
  }
  void PlayAWhile() {
    program->Run([](App& app) {
      ResetWorld(app.world);
      app.world.state = PlayState::Playing;
      app.world.rightHeld = 1;
    });
    for (int i = 0; i < 30; ++i) {
      window().Tick();
    }
    Settle();
  }
  // What the X server shows of the client area.
  QImage OnScreen() {
    const QPoint at = client().mapTo(&window(), QPoint(0, 0));
    return window()
        .screen()
        ->grabWindow(window().winId(), at.x(), at.y(), client().width(), client().height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // What it shows once Qt has painted it all again itself.
  QImage AsQtShowsIt() {
    client().StopShowingDirectly();
    Settle();
    return OnScreen();
  }

  QTemporaryDir dataHome;
  CallLog calls;
  HeadlessAudio audio{calls};
  PosixFileSystem files;
  std::optional<FileRegistry> registry;
  std::optional<Program> program;
};

TEST_P(DirectViewTest, AFrameInPlayShowsAsQtShowsIt) {
  ASSERT_TRUE(client().showsDirectly());
  PlayAWhile();
  const QImage direct = OnScreen();
  EXPECT_EQ(direct, AsQtShowsIt());
  EXPECT_FALSE(client().showsDirectly());
}

TEST_P(DirectViewTest, APaneTextSetOutsideATickIsShownAtOnce) {
  PlayAWhile();
  window().SetPaneText(Pane::Status, "Game Paused");
  const QImage direct = OnScreen();
  EXPECT_EQ(direct, AsQtShowsIt());
}

TEST_P(DirectViewTest, FullScreenShowsAsQtShowsIt) {
  PlayAWhile();
  window().ToggleFullScreen();
  Settle();
  ASSERT_TRUE(window().inFullScreen());
  window().Tick();
  Settle();
  ASSERT_TRUE(client().showsDirectly());
  const QImage direct = OnScreen();
  EXPECT_EQ(direct, AsQtShowsIt());
}

TEST_P(DirectViewTest, WhatABoxCoveredIsShownAgainOnceItHasGone) {
  PlayAWhile();
  const QImage before = OnScreen();
  {
    QWidget box(&window(), Qt::Tool | Qt::FramelessWindowHint);
    box.setGeometry(QRect(client().mapToGlobal(QPoint(10, 10)), QSize(150, 200)));
    box.setAutoFillBackground(true);
    box.setPalette(QPalette(Qt::red));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    Settle();
    EXPECT_NE(OnScreen(), before);
  }
  Settle();
  EXPECT_EQ(OnScreen(), before);
  EXPECT_TRUE(client().showsDirectly());
}

// The key code of a key symbol in the server's keyboard map, 0 if none.
xcb_keycode_t KeyCodeOf(xcb_connection_t* connection, xcb_keysym_t symbol) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
  auto* map = xcb_get_keyboard_mapping_reply(
      connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
  xcb_keycode_t found = 0;
  if (map != nullptr) {
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(map);
    for (int key = 0; key < count && found == 0; ++key) {
      for (int i = 0; i < map->keysyms_per_keycode; ++i) {
        if (symbols[key * map->keysyms_per_keycode + i] == symbol) {
          found = static_cast<xcb_keycode_t>(setup->min_keycode + key);
          break;
        }
      }
    }
  }
  std::free(map);
  return found;
}

// Typed at the X server, as a keyboard would, so that the server picks the window the key
// goes to: with the pointer over the playfield, that is the direct view's own.
TEST_P(DirectViewTest, KeysTypedWithThePointerOverThePlayfieldReachTheGame) {
  xcb_connection_t* connection = QtX11Connection();
  ASSERT_NE(connection, nullptr);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const QPoint over = client().mapToGlobal(QPoint(60, 60));
  xcb_warp_pointer(connection, XCB_NONE, root, 0, 0, 0, 0, static_cast<std::int16_t>(over.x()),
                   static_cast<std::int16_t>(over.y()));
  xcb_flush(connection);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == over; }, 2000));
  window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  program->Run([](App& app) {
    ResetWorld(app.world);
    app.world.state = PlayState::Playing;
  });
  const xcb_keycode_t right = KeyCodeOf(connection, 0xff53);  // XK_Right
  ASSERT_NE(right, 0);
  const auto fake = [&](std::uint8_t type) {
    xcb_test_fake_input(connection, type, right, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(connection);
    Settle();
  };
  fake(XCB_KEY_PRESS);
  EXPECT_NE(program->app().world.rightHeld, 0);
  fake(XCB_KEY_RELEASE);
  EXPECT_EQ(program->app().world.rightHeld, 0);
}

INSTANTIATE_TEST_SUITE_P(Zooms, DirectViewTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& zoom) {
                           return "Zoom" + std::to_string(zoom.param);
                         });

}  // namespace
}  // namespace dravik
