// The Windows file operations: the save put in place whole, the bounded reads and what they
// refuse, the copy kept aside, and the folder of recordings over them.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/file_recording_store.h"
#include "platform/win32/files/win32_file_system.h"

namespace dravik {
namespace {

namespace fs = std::filesystem;

class Win32FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("dravik-files-" + std::to_string(::GetCurrentProcessId()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  static std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  Win32FileSystem files_;
  fs::path folder_;
};

TEST_F(Win32FilesTest, SaveMakesTheFoldersAndReplacesTheFileWhole) {
  const fs::path target = folder_ / "a" / "b" / "registry.reg";
  ASSERT_TRUE(files_.ReplaceFileAtomically(target, "first\r\n"));
  EXPECT_EQ(ReadText(target), "first\r\n");
  ASSERT_TRUE(files_.ReplaceFileAtomically(target, std::string(100000, 'x')));
  EXPECT_EQ(ReadText(target), std::string(100000, 'x'));
  // Nothing but the target is left in the folder.
  EXPECT_EQ(files_.ListRegularFiles(target.parent_path()),
            std::vector<std::string>{"registry.reg"});
}

TEST_F(Win32FilesTest, SaveIntoAFolderThatCannotBeMadeFails) {
  ASSERT_TRUE(files_.ReplaceFileAtomically(folder_ / "plain", "a file"));
  EXPECT_FALSE(files_.ReplaceFileAtomically(folder_ / "plain" / "inside.reg", "x"));
}

TEST_F(Win32FilesTest, ReadsTellAFileFromWhatIsMissingTooLargeOrNoFile) {
  ASSERT_TRUE(files_.ReplaceFileAtomically(folder_ / "small", "12345"));
  fs::create_directories(folder_ / "folder");
  struct Case {
    fs::path path;
    std::size_t maxBytes;
    ReadOutcome settings;
    ReadOutcome bounded;
  };
  const Case cases[] = {
      {folder_ / "small", 5, ReadOutcome::kRead, ReadOutcome::kRead},
      {folder_ / "small", 4, ReadOutcome::kFailed, ReadOutcome::kRead},
      {folder_ / "missing", 5, ReadOutcome::kMissing, ReadOutcome::kFailed},
      {folder_ / "no" / "such" / "folder", 5, ReadOutcome::kMissing, ReadOutcome::kFailed},
      {folder_ / "folder", 5, ReadOutcome::kFailed, ReadOutcome::kFailed},
      {fs::path(L"NUL"), 5, ReadOutcome::kFailed, ReadOutcome::kFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string() + " max " + std::to_string(c.maxBytes));
    const FileContents settings = files_.ReadSettingsFile(c.path, c.maxBytes);
    EXPECT_EQ(settings.outcome, c.settings);
    EXPECT_EQ(settings.problem.empty(), c.settings != ReadOutcome::kFailed);
    EXPECT_EQ(files_.ReadBoundedFile(c.path, c.maxBytes).outcome, c.bounded);
  }
  // One byte more than allowed shows that the file is too large.
  EXPECT_EQ(files_.ReadBoundedFile(folder_ / "small", 3).bytes, "1234");
  EXPECT_EQ(files_.ReadSettingsFile(folder_ / "small", 5).bytes, "12345");
}

TEST_F(Win32FilesTest, KeepAsideLeavesTheFileInPlaceUnderAFreshName) {
  const fs::path target = folder_ / "registry.reg";
  ASSERT_TRUE(files_.ReplaceFileAtomically(target, "broken"));
  const std::time_t now = 1700000000;
  const auto first = files_.KeepAside(target, now);
  const auto second = files_.KeepAside(target, now);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(second->string(), first->string() + "-2");
  EXPECT_EQ(ReadText(*first), "broken");
  EXPECT_TRUE(files_.Exists(target));
  EXPECT_FALSE(files_.Exists(folder_ / "nothing"));
}

TEST_F(Win32FilesTest, RecordingsRoundTripThroughTheirFolder) {
  FileRecordingStore store(files_, folder_ / "dravik" / "replays");
  EXPECT_TRUE(store.List().empty());
  ASSERT_TRUE(store.Write("game-2.dvr", "second"));
  ASSERT_TRUE(store.Write("game-1.dvr", "first"));
  fs::create_directories(store.folder() / "folder.dvr");
  EXPECT_EQ(store.List(), (std::vector<std::string>{"game-1.dvr", "game-2.dvr"}));
  EXPECT_EQ(store.Read("game-1.dvr", 100), "first");
  EXPECT_EQ(store.Read("game-1.dvr", 2), std::nullopt);
  store.Remove("game-1.dvr");
  EXPECT_EQ(store.List(), std::vector<std::string>{"game-2.dvr"});
}

}  // namespace
}  // namespace dravik
