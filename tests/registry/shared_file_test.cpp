// The settings file as copies of the game share it, and what a save that cannot keep the
// results, or would lose part of the file, does.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/files/file_recording_store.h"
#include "platform/files/file_registry.h"
#include "platform/files/regedit_format.h"
#include "platform/posix/file_lock.h"
#include "settings_key.h"
#include "temp_folder.h"

namespace dravik {
namespace {

namespace fs = std::filesystem;
using Reports = std::vector<std::string>;

SettingsReport Into(Reports& reports) {
  return [&reports](const std::string& message) { reports.push_back(message); };
}

// One value set through a registry of its own, as one copy's save does.
bool SaveValue(FileRegistry& registry, const char* name, const Switch& value) {
  const std::optional<SettingsKey> key = CreateSettingsKey(registry);
  const bool set = key && registry.SetValue(key->dravik, name, value);
  if (key) {
    CloseSettingsKey(registry, *key);
  }
  return set && registry.Flush();
}

std::optional<Switch> StoredValue(FileRegistry& registry, const char* name) {
  const auto key = registry.OpenKey(kLocalMachine, "Software\\Tamberlyn\\DRAVIK2");
  if (!key) {
    return std::nullopt;
  }
  Switch value{};
  const auto size = registry.QueryValue(*key, name, value);
  registry.CloseKey(*key);
  return size == 4u ? std::optional<Switch>(value) : std::nullopt;
}

class SharedFile : public TempFolderTest {};

TEST_F(SharedFile, ACopyThatSavesLaterKeepsWhatAnotherSavedMeanwhile) {
  WriteText(file_, kSettingsFile);
  FileRegistry first(files_, file_);
  FileRegistry second(files_, file_);
  ASSERT_TRUE(StoredValue(first, "Music"));  // both have read the file
  ASSERT_TRUE(StoredValue(second, "Music"));
  ASSERT_TRUE(SaveValue(first, "Sound", Switch{1, 0, 0, 0}));
  ASSERT_TRUE(SaveValue(second, "Zoom", Switch{3, 0, 0, 0}));
  FileRegistry next(files_, file_);
  EXPECT_EQ(StoredValue(next, "Music"), (Switch{1, 0, 0, 0}));
  EXPECT_EQ(StoredValue(next, "Sound"), (Switch{1, 0, 0, 0}));
  EXPECT_EQ(StoredValue(next, "Zoom"), (Switch{3, 0, 0, 0}));
}

// Stands for a disk on which the last step of every save fails with the system's error.
PosixFileSystem FailingWith(int error) {
  return PosixFileSystem(SaveSteps{.rename = [error](const fs::path&, const fs::path&) {
    errno = error;
    return false;
  }});
}

// However the save fails, the player is told once, with the file and the reason.
TEST_F(SharedFile, ASaveThatFailsIsToldWithTheFileAndTheReason) {
  struct Way {
    const char* what;
    std::function<std::optional<fs::path>(const fs::path& folder)> settingsFile;
    std::string reasonWord;  // a word the report must hold
    int failure = 0;         // the error every save ends with, when set
  };
  const std::vector<Way> ways = {
      {"the dravik folder is a regular file",
       [](const fs::path& folder) {
         WriteText(folder / "dravik", "not a folder");
         return folder / "dravik" / "registry.reg";
       },
       "Not a directory"},
      {"the data folder is in /proc",
       [](const fs::path&) { return fs::path("/proc/x/dravik/registry.reg"); }, "/proc/x"},
      {"the data folder is a file",
       [](const fs::path& folder) {
         WriteText(folder / "data", "");
         return folder / "data" / "dravik" / "registry.reg";
       },
       "data"},
      {"HOME and XDG_DATA_HOME unset", [](const fs::path&) { return std::nullopt; },
       "XDG_DATA_HOME"},
      {"a full disk", [](const fs::path& folder) { return folder / "registry.reg"; },
       "No space left on device", ENOSPC},
      {"over the disk quota", [](const fs::path& folder) { return folder / "registry.reg"; },
       "quota", EDQUOT},
      {"a read-only file system", [](const fs::path& folder) { return folder / "registry.reg"; },
       "Read-only file system", EROFS},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    const std::optional<fs::path> file = way.settingsFile(folder_);
    PosixFileSystem files = FailingWith(way.failure);
    if (way.failure == 0) {
      files = PosixFileSystem();
    }
    Reports notes;
    Reports failures;
    {
      FileRegistry registry(files, file, Into(notes), Into(failures));
      // Where the key can be had at all, closing it is where the save is found to fail.
      if (const std::optional<SettingsKey> key = CreateSettingsKey(registry)) {
        registry.SetValue(key->dravik, "Music", Switch{1, 0, 0, 0});
        EXPECT_FALSE(CloseSettingsKey(registry, *key)) << "the change was said to be kept";
      }
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("could not be saved"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find(way.reasonWord), std::string::npos) << failures[0];
    if (file) {
      EXPECT_NE(failures[0].find(file->string()), std::string::npos) << failures[0];
    }
  }
}

// A file that was read only in part keeps what was left out under a name of its own.
TEST_F(SharedFile, AFileNotReadWholeIsKeptAsideBeforeASaveAndSaid) {
  using namespace std::string_literals;
  const std::string key = "[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\n";
  struct Case {
    const char* what;
    std::string file;
  };
  const std::vector<Case> cases = {
      {"a NUL at the start of each line",
       "\0REGEDIT4\n\0"s + key + "\0\"Music\"=hex:01,00,00,00\n"s},
      {"a NUL in a value", "REGEDIT4\n"s + key + "\"Music\"=hex:01,00\0,00,00\n"s},
      {"a continuation line cut off", "REGEDIT4\n"s + key + "\"Music\"=hex:01,00,\\\n"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    WriteText(file_, c.file);
    Reports notes;
    {
      FileRegistry registry(files_, file_, Into(notes));
      ASSERT_TRUE(SaveValue(registry, "Sound", Switch{1, 0, 0, 0}));
    }
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename().string().starts_with("registry.reg.unreadable-")) {
        aside.push_back(entry.path());
      }
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadText(aside[0]), c.file);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find(aside[0].string()), std::string::npos) << notes[0];
  }
  // A file read whole is not.
  fs::remove_all(folder_);
  fs::create_directory(folder_);
  WriteText(file_, kSettingsFile);
  Reports notes;
  FileRegistry registry(files_, file_, Into(notes));
  ASSERT_TRUE(SaveValue(registry, "Sound", Switch{1, 0, 0, 0}));
  EXPECT_TRUE(notes.empty());
}

// A file near the largest that is read, with one value on one long line: wrapping it at 80
// columns would take it past that size, and the next start would refuse it.
TEST_F(SharedFile, WhatASaveWritesTheNextStartReadsBack) {
  const std::string head = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"Long\"=hex:";
  const std::size_t pairs = (kMaxSettingsFileBytes - 200 - head.size()) / 3;
  std::string file = head;
  file.reserve(kMaxSettingsFileBytes);
  for (std::size_t i = 0; i < pairs; ++i) {
    file += i == 0 ? "ab" : ",ab";
  }
  file += "\n\n";
  ASSERT_LE(file.size(), kMaxSettingsFileBytes);
  WriteText(file_, file);
  {
    FileRegistry registry(files_, file_);
    ASSERT_TRUE(SaveValue(registry, "Music", Switch{1, 0, 0, 0}));
  }
  EXPECT_LE(fs::file_size(file_), kMaxSettingsFileBytes);
  Reports notes;
  FileRegistry next(files_, file_, Into(notes));
  EXPECT_EQ(StoredValue(next, "Music"), (Switch{1, 0, 0, 0}));
  EXPECT_TRUE(notes.empty()) << notes.front();
  const auto other = next.OpenKey(kLocalMachine, "Software\\Other");
  ASSERT_TRUE(other);
  std::vector<std::uint8_t> value(pairs + 1);
  EXPECT_EQ(next.QueryValue(*other, "Long", value), pairs);
  next.CloseKey(*other);
}

// Waits for the child and says whether it ended well.
bool ChildEndedWell(pid_t child) {
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SharedFile, TheLockKnowsAnotherCopyAndLetsOneChangeAtATime) {
  int ready[2];
  int go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Another copy: holds the lock, changes, and lets go when told.
    const auto lock = LockFileBeside(file_);
    const bool changing = lock && lock->TryBeginChange();
    char byte = changing ? 'y' : 'n';
    (void)!::write(ready[1], &byte, 1);
    (void)!::read(go[0], &byte, 1);
    WriteText(folder_ / "changed", "by the other copy");
    lock->EndChange();
    (void)!::read(go[0], &byte, 1);  // until the test is done with it
    ::_exit(changing ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  const auto lock = LockFileBeside(file_);
  ASSERT_TRUE(lock);
  EXPECT_TRUE(lock->HeldElsewhere());
  EXPECT_FALSE(lock->TryBeginChange()) << "both copies change at once";
  (void)!::write(go[1], "g", 1);
  bool had = false;
  for (int attempt = 0; attempt < 2000 && !had; ++attempt) {  // until the other copy's end
    had = lock->TryBeginChange();
    if (!had) {
      ::usleep(5000);
    }
  }
  ASSERT_TRUE(had);
  EXPECT_TRUE(fs::exists(folder_ / "changed"));
  lock->EndChange();
  (void)!::write(go[1], "g", 1);
  EXPECT_TRUE(ChildEndedWell(child));
  EXPECT_FALSE(lock->HeldElsewhere());
  for (int fd : {ready[0], ready[1], go[0], go[1]}) {
    ::close(fd);
  }
}

// Another copy stopped in the middle of its save (Ctrl+Z) holds the lock: this copy waits a
// bounded time, says what it waited for, and goes on; until the lock is free again it does
// not wait again, and once it is, the wait is had as before.
TEST_F(SharedFile, NoCopyWaitsForEverOnAnotherStoppedWhileItSaves) {
  int ready[2];
  int go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const auto lock = LockFileBeside(file_);
    char byte = lock && lock->TryBeginChange() ? 'y' : 'n';
    (void)!::write(ready[1], &byte, 1);
    (void)!::read(go[0], &byte, 1);  // stopped, until the test lets it go on
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  Reports said;
  SettingsLock lock(files_, file_, Into(said), std::chrono::milliseconds(100));
  lock.Begin();
  lock.End();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find(file_.string() + ".lock"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find("goes on without waiting"), std::string::npos) << said[0];
  lock.Begin();
  lock.End();
  EXPECT_EQ(said.size(), 1u) << "said again";
  (void)!::write(go[1], "g", 1);
  EXPECT_TRUE(ChildEndedWell(child));
  lock.Begin();
  lock.End();
  EXPECT_EQ(said.size(), 1u);
  for (int fd : {ready[0], ready[1], go[0], go[1]}) {
    ::close(fd);
  }
}

// A save tidies the recordings folder: recordings of no row and what cut-off writes left go,
// but never while another copy runs, whose new recording no saved table holds yet.
TEST_F(SharedFile, RecordingsOfNoRowGoOnlyWhileNoOtherCopyRuns) {
  const fs::path replays = RecordingFolderBeside(file_);
  SettingsLock lock(files_, file_);
  FileRecordingStore store(files_, replays, &lock);
  for (const char* name : {"last.dvr", "game-1-400.dvr", "game-2-300.dvr"}) {
    ASSERT_TRUE(store.Write(name, "bytes"));
  }
  WriteText(replays / ".game-3-200.dvr.Ab12Cd", "cut off");
  WriteText(replays / "notes.txt", "the player's own");
  const std::vector<std::string> keep = {"last.dvr", "game-1-400.dvr"};

  int ready[2];
  int go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const auto other = LockFileBeside(file_);
    char byte = other ? 'y' : 'n';
    (void)!::write(ready[1], &byte, 1);
    (void)!::read(go[0], &byte, 1);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  store.RemoveAllBut(keep);
  EXPECT_EQ(store.List(),
            (std::vector<std::string>{"game-1-400.dvr", "game-2-300.dvr", "last.dvr"}));
  EXPECT_FALSE(fs::exists(replays / ".game-3-200.dvr.Ab12Cd"));
  (void)!::write(go[1], "g", 1);
  EXPECT_TRUE(ChildEndedWell(child));

  store.RemoveAllBut(keep);
  EXPECT_EQ(store.List(), (std::vector<std::string>{"game-1-400.dvr", "last.dvr"}));
  EXPECT_TRUE(fs::exists(replays / "notes.txt"));
  for (int fd : {ready[0], ready[1], go[0], go[1]}) {
    ::close(fd);
  }
}

}  // namespace
}  // namespace dravik
