// The pictures put straight into the X server's shared memory show what Qt itself would show:
// in play, at zooms 1 and 2, after a pane's text changes, and after a box over the playfield
// has gone. Run on a real X server (on_x_server.sh), with Qt's xcb platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "platform/files/file_registry.h"
#include "platform/files/registry_path.h"
#include "platform/headless/headless_audio.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt/program.h"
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

INSTANTIATE_TEST_SUITE_P(Zooms, DirectViewTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& zoom) {
                           return "Zoom" + std::to_string(zoom.param);
                         });

}  // namespace
}  // namespace dravik
