/*
 * Gives each derived test a private folder: SetUp makes it and derives the settings path before
 * the test body runs, the static helpers write and read whole files as raw bytes, and TearDown
 * deletes the tree.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/posix/posix_file_system.h"

namespace dravik {

// A fresh folder per test, removed afterwards, with the settings file's usual name in it.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six trailing X characters in place, so the pattern has to be a writable
    // string.
    std::string pattern = (std::filesystem::temp_directory_path() / "dravik-registry-XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    file_ = folder_ / "registry.reg";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

 public:
  static void WriteText(const std::filesystem::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<long>(text.size()));
  }
  static std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened gives nullopt, while an empty one gives an empty string.
    if (!in) {
      return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 protected:
  PosixFileSystem files_;
  std::filesystem::path folder_;
  std::filesystem::path file_;
};

}  // namespace dravik
