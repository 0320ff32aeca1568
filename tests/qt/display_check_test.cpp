#include "platform/qt/display_check.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

namespace dravik {
namespace {

TEST(DisplayCheck, AProblemIsFoundOnlyWhenNoPlatformAskedForCanBeReached) {
  struct Case {
    DisplayEnvironment environment;
    bool problem;
  };
  const Case cases[] = {
      {{"", ":0", ""}, false},
      {{"", "", "wayland-0"}, false},
      {{"", "", ""}, true},
      {{"xcb", "", "wayland-0"}, true},
      {{"xcb", ":1", ""}, false},
      {{"wayland", ":1", ""}, true},
      {{"wayland-egl", "", "wayland-1"}, false},
      {{"wayland;xcb", ":0", ""}, false},  // tried in order: X11 is there
      {{"xcb:nograb", "", ""}, true},      // options after the name play no part
      {{"offscreen", "", ""}, false},
      {{"vnc:size=320x400", "", ""}, false},
      {{";", "", ""}, true},  // no name at all: Qt's own choice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("platform '" + c.environment.platform + "' DISPLAY '" + c.environment.display +
                 "' WAYLAND_DISPLAY '" + c.environment.waylandDisplay + "'");
    EXPECT_EQ(FindDisplayProblem(c.environment).has_value(), c.problem);
  }
}

TEST(DisplayCheck, ThePlatformArgumentOverridesTheEnvironment) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  char program[] = "dravik";
  char option[] = "-platform";
  char value[] = "xcb";
  char* argv[] = {program, option, value, nullptr};
  EXPECT_EQ(ReadDisplayEnvironment(3, argv).platform, "xcb");
  EXPECT_EQ(ReadDisplayEnvironment(1, argv).platform, "offscreen");
  char* cut[] = {program, option, nullptr};  // no value after it: not an argument of Qt's
  EXPECT_EQ(ReadDisplayEnvironment(2, cut).platform, "offscreen");
}

}  // namespace
}  // namespace dravik
