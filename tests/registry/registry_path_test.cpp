/*
 * Runs the choice of settings path twice: first as a function of two given strings, through a
 * table, then through the real process environment. An absolute XDG_DATA_HOME wins, an absolute
 * HOME comes next, and without either there is no path. The second test changes variables that the
 * whole process shares, so its fixture saves and restores them.
 */
#include "platform/files/registry_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace dravik {
namespace {

struct Environment {
  const char* xdgDataHome;
  const char* home;
  std::optional<std::filesystem::path> expected;
};

TEST(DefaultRegistryPath, FollowsTheUsersDataFolder) {
  const Environment cases[] = {
      {"/data", "/home/ada", "/data/dravik/registry.reg"},
      {"/data/", "/home/ada", "/data/dravik/registry.reg"},
      {nullptr, "/home/ada", "/home/ada/.local/share/dravik/registry.reg"},
      {"", "/home/ada", "/home/ada/.local/share/dravik/registry.reg"},
      {"relative/data", "/home/ada", "/home/ada/.local/share/dravik/registry.reg"},
      {"/data", nullptr, "/data/dravik/registry.reg"},
      {nullptr, nullptr, std::nullopt},
      {"", "", std::nullopt},
      {"relative/data", "relative/home", std::nullopt},
  };
  for (const Environment& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "XDG_DATA_HOME=" << (c.xdgDataHome ? c.xdgDataHome : "(unset)")
                 << " HOME=" << (c.home ? c.home : "(unset)"));
    const std::optional<std::filesystem::path> path = DefaultRegistryPath(c.xdgDataHome, c.home);
    // Stops the test on a mismatch, so that *c.expected below is read only when it holds a path.
    ASSERT_EQ(path.has_value(), c.expected.has_value());
    if (path) {
      EXPECT_EQ(path->lexically_normal(), *c.expected);
    }
  }
}

// Sets the two variables for one test and puts back what was there.
class RegistryPathEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (Saved& saved : saved_) {
      const char* value = std::getenv(saved.name);
      // The text is copied because setenv may invalidate the pointer from getenv. An unset
      // variable stays nullopt, apart from an empty one, so that TearDown unsets it again.
      saved.value = value ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  void TearDown() override {
    for (const Saved& saved : saved_) {
      if (saved.value) {
        ::setenv(saved.name, saved.value->c_str(), 1);
      } else {
        ::unsetenv(saved.name);
      }
    }
  }

 private:
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  Saved saved_[2] = {{"XDG_DATA_HOME", {}}, {"HOME", {}}};
};

// Each step builds on the one before: both variables set, then HOME alone, then neither.
TEST_F(RegistryPathEnvironment, ReadsTheProcessEnvironment) {
  ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  ::setenv("HOME", "/tmp/home", 1);
  EXPECT_EQ(DefaultRegistryPathFromEnvironment(), "/tmp/xdg/dravik/registry.reg");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DefaultRegistryPathFromEnvironment(), "/tmp/home/.local/share/dravik/registry.reg");
  ::unsetenv("HOME");
  EXPECT_EQ(DefaultRegistryPathFromEnvironment(), std::nullopt);
}

}  // namespace
}  // namespace dravik
