// The Windows file operations: the save put in place whole and what a failed one says, the
// bounded reads and what they refuse, the copy kept aside, the lock that copies of the game
// share, and the folder of recordings over them.

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/file_recording_store.h"
#include "platform/files/settings_lock.h"
#include "platform/win32/files/system_words.h"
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
  ASSERT_TRUE(files_.ReplaceFileAtomically(target, "first\r\n").saved);
  EXPECT_EQ(ReadText(target), "first\r\n");
  ASSERT_TRUE(files_.ReplaceFileAtomically(target, std::string(100000, 'x')).saved);
  EXPECT_EQ(ReadText(target), std::string(100000, 'x'));
  // Nothing but the target is left in the folder.
  EXPECT_EQ(files_.ListRegularFiles(target.parent_path()),
            std::vector<std::string>{"registry.reg"});
}

// A save that fails says which step failed and the system's reason, and leaves the target as
// it was with nothing of its own beside it.
TEST_F(Win32FilesTest, AFailedSaveSaysWhyAndLeavesTheTargetAsItWas) {
  const fs::path plain = folder_ / "plain";
  ASSERT_TRUE(files_.ReplaceFileAtomically(plain, "a file").saved);
  // Another program that has the file open and lets no one delete it meanwhile.
  const fs::path held = folder_ / "held.reg";
  ASSERT_TRUE(files_.ReplaceFileAtomically(held, "old").saved);
  const HANDLE holder = ::CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  struct Case {
    const char* what;
    fs::path target;
    std::string step;
  };
  const Case cases[] = {
      {"a file where the folder goes", plain / "inside.reg", "cannot make the folder"},
      {"a name Windows refuses", folder_ / "a|b.reg", "cannot make a new file in"},
      {"a target held open", held, "cannot put the new file in place: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SaveOutcome outcome = files_.ReplaceFileAtomically(c.target, "new");
    EXPECT_FALSE(outcome.saved);
    EXPECT_TRUE(outcome.problem.starts_with(c.step)) << outcome.problem;
    EXPECT_GT(outcome.problem.size(), c.step.size() + 2) << outcome.problem;  // and the reason
    EXPECT_NE(outcome.problem.back(), '\n');
  }
  ::CloseHandle(holder);
  EXPECT_EQ(ReadText(plain), "a file");
  EXPECT_EQ(ReadText(held), "old");
  EXPECT_TRUE(files_.ListLeftTemporaries(folder_).empty());
}

// The system's own words for a code, in the user's language, as the boxes said them before
// the program had words of its own.
std::string FormatMessageWords(DWORD error) {
  wchar_t text[512] = {};
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       0, text, 512, nullptr);
  std::wstring words(text, length);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' ||
                            words.back() == L' ' || words.back() == L'.')) {
    words.pop_back();
  }
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, words.data(), static_cast<int>(words.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, words.data(), static_cast<int>(words.size()), utf8.data(),
                        size, nullptr, nullptr);
  return utf8;
}

// The codes a player meets when a save or a read fails, and the reasons they stand for; the
// words a message carries for them are recognised as the same reason again, and are, on a
// system in English, the words the boxes always showed.
TEST(SystemWords, EachWindowsErrorAPlayerMeetsStandsForItsReasonAndAnyOtherForNone) {
  struct Case {
    DWORD error;
    std::optional<SystemReason> reason;
  };
  const Case cases[] = {
      {ERROR_DISK_FULL, SystemReason::kNoSpace},
      {ERROR_HANDLE_DISK_FULL, SystemReason::kNoSpace},
      {1295, SystemReason::kQuotaExceeded},  // ERROR_DISK_QUOTA_EXCEEDED
      {ERROR_NOT_ENOUGH_QUOTA, SystemReason::kQuotaExceeded},
      {ERROR_ACCESS_DENIED, SystemReason::kPermissionDenied},
      {ERROR_WRITE_PROTECT, SystemReason::kReadOnlyFileSystem},
      {ERROR_FILE_NOT_FOUND, SystemReason::kNotFound},
      {ERROR_PATH_NOT_FOUND, SystemReason::kNotFound},
      {ERROR_FILE_TOO_LARGE, SystemReason::kFileTooLarge},
      {ERROR_TOO_MANY_OPEN_FILES, SystemReason::kTooManyOpenFiles},
      {ERROR_CRC, SystemReason::kInputOutputError},
      {ERROR_SHARING_VIOLATION, SystemReason::kInUse},
      {ERROR_LOCK_VIOLATION, SystemReason::kInUse},
      {ERROR_BUSY, SystemReason::kBusy},
      {ERROR_NOT_ENOUGH_MEMORY, SystemReason::kOutOfMemory},
      {ERROR_ALREADY_EXISTS, SystemReason::kExists},
      {ERROR_CHILD_MUST_BE_VOLATILE, std::nullopt},
      {ERROR_INVALID_NAME, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(ReasonOfWindowsError(c.error), c.reason);
    EXPECT_EQ(ReasonOfSystemWords(SystemMessage(c.error)), c.reason) << SystemMessage(c.error);
    if (!FormatMessageWords(c.error).empty()) {
      EXPECT_EQ(SystemMessage(c.error), FormatMessageWords(c.error));
    }
  }
  EXPECT_EQ(SystemMessage(0xE0001234u), "error 3758101044");
  // std::filesystem's errors carry the C library's words.
  EXPECT_EQ(ReasonOfSystemWords("No space left on device"), SystemReason::kNoSpace);
  EXPECT_EQ(ReasonOfSystemWords("Bad address"), std::nullopt);
}

// What a save cut off before it put its file in place leaves is found by its name, and the
// next save of the same target removes it.
TEST_F(Win32FilesTest, TemporariesOfCutOffSavesAreFoundAndTheNextSaveRemovesThem) {
  fs::create_directories(folder_);
  const std::vector<std::string> notTemporaries = {"registry.reg", ".registry.reg",
                                                   ".registry.reg.Ab12C", ".registry.reg.Ab12C-",
                                                   "game.dvr.Ab12Cd"};
  for (const std::string& name : notTemporaries) {
    std::ofstream(folder_ / name) << "x";
  }
  std::ofstream(folder_ / ".game-3.dvr.Ab12Cd") << "cut off";
  std::ofstream(folder_ / ".registry.reg.xY98zw") << "cut off";
  fs::create_directories(folder_ / ".folder.dvr.Ab12Cd");
  std::vector<LeftTemporary> left = files_.ListLeftTemporaries(folder_);
  std::sort(left.begin(), left.end(),
            [](const LeftTemporary& a, const LeftTemporary& b) { return a.name < b.name; });
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].name, ".game-3.dvr.Ab12Cd");
  EXPECT_EQ(left[0].target, "game-3.dvr");
  EXPECT_EQ(left[1].name, ".registry.reg.xY98zw");
  EXPECT_EQ(left[1].target, "registry.reg");

  ASSERT_TRUE(files_.ReplaceFileAtomically(folder_ / "registry.reg", "saved").saved);
  left = files_.ListLeftTemporaries(folder_);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].target, "game-3.dvr");
  for (const std::string& name : notTemporaries) {
    EXPECT_TRUE(files_.Exists(folder_ / name)) << name;
  }
}

TEST_F(Win32FilesTest, ReadsTellAFileFromWhatIsMissingTooLargeOrNoFile) {
  ASSERT_TRUE(files_.ReplaceFileAtomically(folder_ / "small", "12345").saved);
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
  ASSERT_TRUE(files_.ReplaceFileAtomically(target, "broken").saved);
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

// Windows locks belong to the handle: two locks of one file in one process stand for two
// copies of the game.
TEST_F(Win32FilesTest, TheLockKnowsAnotherCopyAndLetsOneChangeAtATime) {
  const fs::path file = folder_ / "dravik" / "registry.reg";
  auto other = files_.LockBeside(file);  // makes the folder
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->HeldElsewhere());
  ASSERT_TRUE(other->TryBeginChange());
  const auto lock = files_.LockBeside(file);
  ASSERT_TRUE(lock);
  EXPECT_TRUE(lock->HeldElsewhere());
  EXPECT_TRUE(other->HeldElsewhere());

  std::atomic<bool> otherChanged = false;
  bool changedBeforeThisChange = false;
  EXPECT_FALSE(lock->TryBeginChange()) << "both copies change at once";
  std::thread thisCopy([&] {
    for (int attempt = 0; attempt < 2000; ++attempt) {  // until the other copy's change ends
      if (lock->TryBeginChange()) {
        changedBeforeThisChange = otherChanged;
        lock->EndChange();
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  // Time for this copy to reach its change, were the lock to let it.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  otherChanged = true;
  other->EndChange();
  thisCopy.join();
  EXPECT_TRUE(changedBeforeThisChange);

  other.reset();  // the other copy ends
  EXPECT_FALSE(lock->HeldElsewhere());
  EXPECT_TRUE(lock->TryBeginChange());  // asking let go of nothing it needs
  lock->EndChange();
  EXPECT_TRUE(files_.Exists(file.string() + ".lock"));
  // No lock where its folder cannot be made.
  EXPECT_FALSE(files_.LockBeside(fs::path(file.string() + ".lock") / "x.reg"));
}

// Another copy stopped in the middle of its save holds the lock: this copy waits a bounded
// time, says what it waited for, and goes on.
TEST_F(Win32FilesTest, NoCopyWaitsForEverOnAnotherStoppedWhileItSaves) {
  const fs::path settings = folder_ / "dravik" / "replays";
  const auto stopped = files_.LockBeside(settings);
  ASSERT_TRUE(stopped);
  ASSERT_TRUE(stopped->TryBeginChange());
  std::vector<std::string> said;
  SettingsLock lock(
      files_, settings, [&said](const std::string& message) { said.push_back(message); },
      std::chrono::milliseconds(100));
  lock.Begin();
  lock.End();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("replays.lock"), std::string::npos) << said[0];
  stopped->EndChange();
  lock.Begin();
  lock.End();
  EXPECT_EQ(said.size(), 1u);
}

// A save tidies the recordings folder: recordings of no row and what cut-off writes left go,
// but never while another copy runs, whose new recording no saved table holds yet.
TEST_F(Win32FilesTest, RecordingsOfNoRowGoOnlyWhileNoOtherCopyRuns) {
  const fs::path settings = folder_ / "dravik" / "settings";
  SettingsLock lock(files_, settings);
  FileRecordingStore store(files_, folder_ / "dravik" / "replays", &lock);
  for (const char* name : {"last.dvr", "game-1-400.dvr", "game-2-300.dvr"}) {
    ASSERT_TRUE(store.Write(name, "bytes"));
  }
  std::ofstream(store.folder() / ".game-3-200.dvr.Ab12Cd") << "cut off";
  std::ofstream(store.folder() / "notes.txt") << "the player's own";
  const std::vector<std::string> keep = {"last.dvr", "game-1-400.dvr"};
  {
    const auto otherCopy = files_.LockBeside(settings);
    ASSERT_TRUE(otherCopy);
    store.RemoveAllBut(keep);
    EXPECT_EQ(store.List(),
              (std::vector<std::string>{"game-1-400.dvr", "game-2-300.dvr", "last.dvr"}));
    EXPECT_FALSE(files_.Exists(store.folder() / ".game-3-200.dvr.Ab12Cd"));
  }
  store.RemoveAllBut(keep);
  EXPECT_EQ(store.List(), (std::vector<std::string>{"game-1-400.dvr", "last.dvr"}));
  EXPECT_TRUE(files_.Exists(store.folder() / "notes.txt"));
}

}  // namespace
}  // namespace dravik
