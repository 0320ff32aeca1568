// Whatever stands at the settings path, the game starts, says once what it left alone, and
// loses nothing: not a pipe, a device, a huge file, a link, nor an export of another format.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bounded_child.h"
#include "platform/files/file_registry.h"
#include "platform/files/regedit_format.h"
#include "platform/posix/atomic_file.h"
#include "platform/posix/settings_file_reading.h"
#include "settings_key.h"
#include "temp_folder.h"

namespace dravik {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kStartLimit = 10s;  // a load takes milliseconds; a hang never ends

class SettingsFileKinds : public TempFolderTest {
 protected:
  std::vector<std::string> reports_;
  // The callback holds a pointer to the fixture, so a registry that uses it must be gone before
  // the fixture is.
  SettingsReport Recorder() {
    return [this](const std::string& message) { reports_.push_back(message); };
  }
  // What the folder holds but the lock file that copies of the game share.
  std::vector<fs::path> FolderContents(const fs::path& folder) const {
    // A directory iterator gives names in no set order, so they are sorted to let two listings be
    // compared directly.
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename() != "registry.reg.lock") {
        names.push_back(entry.path().filename());
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

// What stands at the path, and a word the report must give about it.
struct Obstacle {
  const char* what;
  std::function<bool(const fs::path& file, const fs::path& folder)> place;  // false: skip
  const char* said;
};

std::vector<Obstacle> Obstacles() {
  return {
      {"named pipe",
       [](const fs::path& file, const fs::path&) { return ::mkfifo(file.c_str(), 0600) == 0; },
       "named pipe"},
      {"link to /dev/zero",
       [](const fs::path& file, const fs::path&) {
         // Reading this device never reaches an end, so a loader that went by reading until end of
         // file would hang. A failed create_symlink throws, so reaching the next line means the
         // link exists.
         fs::create_symlink("/dev/zero", file);
         return true;
       },
       "device"},
      {"link to a named pipe",
       [](const fs::path& file, const fs::path& folder) {
         // A link may be made before its target. Opening a pipe for reading normally waits for a
         // writer, and none ever comes here.
         fs::create_symlink(folder / "pipe", file);
         return ::mkfifo((folder / "pipe").c_str(), 0600) == 0;
       },
       "named pipe"},
      {"folder", [](const fs::path& file, const fs::path&) { return fs::create_directory(file); },
       "folder"},
      {"file over 16 MiB",
       [](const fs::path& file, const fs::path&) {
         TempFolderTest::WriteText(file, kSettingsFile);
         // The file starts with readable settings and is one byte over the limit, so its size is
         // the only ground for refusing it.
         fs::resize_file(file, kMaxSettingsFileBytes + 1);  // sparse: no disk taken
         return true;
       },
       "larger than 16 MiB"},
      {"link that leads nowhere",
       [](const fs::path& file, const fs::path& folder) {
         fs::create_symlink(folder / "moved-away.reg", file);
         return true;
       },
       "leads to no file"},
      {"link to a file of another user",
       [](const fs::path& file, const fs::path& folder) {
         TempFolderTest::WriteText(folder / "theirs.reg", kSettingsFile);
         fs::create_symlink(folder / "theirs.reg", file);
         // Any number other than our own will do, as no such user has to exist. The group argument
         // of -1 leaves the group as it is.
         const uid_t someoneElse = ::geteuid() + 4242;
         return ::chown((folder / "theirs.reg").c_str(), someoneElse, static_cast<gid_t>(-1)) == 0;
       },
       "another user"},
  };
}

// The settings store's start and end, in a child: a hang or a crash shows as a status.
enum ChildResult {
  // The child's memory is not the parent's, so the list of reports cannot be compared there. The
  // exit status carries the verdict instead, with a number for each check that can fail.
  kAsExpected = 0,
  kKeyOpened = 1,
  kKeyCreated = 2,
  kNotReportedOnce = 3,
  kNotSaid = 4
};

// Opening and creating must both fail, yet give one report between them. The inner braces end the
// registry before the reports are counted, so a message given while it shuts down counts too. The
// file system is declared first because the registry uses it until its own end.
int StartAndLeave(const fs::path& file, const char* said) {
  std::vector<std::string> reports;
  {
    PosixFileSystem files;
    FileRegistry registry(files, file,
                          [&](const std::string& message) { reports.push_back(message); });
    if (registry.OpenKey(kLocalMachine, "Software\\Tamberlyn\\DRAVIK2")) {
      return kKeyOpened;
    }
    if (CreateSettingsKey(registry)) {
      return kKeyCreated;
    }
  }
  if (reports.size() != 1) {
    return kNotReportedOnce;
  }
  return reports[0].find(said) == std::string::npos ? kNotSaid : kAsExpected;
}

TEST_F(SettingsFileKinds, WhatIsNotARegularFileOfThePlayerIsLeftAloneAndReportedOnce) {
  for (const Obstacle& obstacle : Obstacles()) {
    SCOPED_TRACE(obstacle.what);
    // remove_all takes away a link itself and does not follow it, so the targets of the last case
    // outside the folder stay untouched.
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    if (!obstacle.place(file_, folder_)) {
      ADD_FAILURE() << "could not set up: needs root for chown, mkfifo";
      continue;
    }
    // symlink_status looks at the link, not at what it leads to. With status, a link that a save
    // had replaced by a regular file could go unnoticed.
    const fs::file_status before = fs::symlink_status(file_);
    const std::vector<fs::path> folderBefore = FolderContents(folder_);

    EXPECT_EQ(ExitStatusWithin(kStartLimit, [&] { return StartAndLeave(file_, obstacle.said); }),
              kAsExpected);

    EXPECT_EQ(fs::symlink_status(file_).type(), before.type());
    EXPECT_EQ(FolderContents(folder_), folderBefore);
  }
}

// Renaming a new file onto the settings path would replace the link and leave the target old. The
// save therefore has to find the target first and rename there, which the checks after the block
// tell apart.
TEST_F(SettingsFileKinds, ALinkToThePlayersOwnFileIsReadAndItsTargetReplaced) {
  const fs::path dotfiles = folder_ / "dotfiles";
  fs::create_directory(dotfiles);
  WriteText(dotfiles / "dravik.reg", kSettingsFile);
  fs::create_symlink(dotfiles / "dravik.reg", file_);
  {
    FileRegistry registry(files_, file_, Recorder());
    const std::optional<SettingsKey> key = CreateSettingsKey(registry);
    ASSERT_TRUE(key);
    Switch music{};
    EXPECT_EQ(registry.QueryValue(key->dravik, "Music", music), 4u);
    EXPECT_EQ(music, (Switch{1, 0, 0, 0}));
    ASSERT_TRUE(registry.SetValue(key->dravik, "Sound", Switch{1, 0, 0, 0}));
    CloseSettingsKey(registry, *key);
  }
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(fs::read_symlink(file_), dotfiles / "dravik.reg");
  EXPECT_NE(ReadText(dotfiles / "dravik.reg")->find("\"Sound\"=hex:01,00,00,00"),
            std::string::npos);
  // Only a lock named registry.reg.lock is left out of the listing, so a temporary or a lock named
  // after the target would show up here.
  EXPECT_EQ(FolderContents(dotfiles), std::vector<fs::path>{"dravik.reg"});
  EXPECT_EQ(FolderContents(folder_), (std::vector<fs::path>{"dotfiles", "registry.reg"}));
  EXPECT_TRUE(reports_.empty());
}

// The registry editor's default export: UTF-16LE with a byte order mark, CRLF line ends.
std::string Version5Export(std::string_view regedit4) {
  std::string text = "Windows Registry Editor Version 5.00";
  // Keeps everything from the first line end on, so only the header changes. Text without a line
  // end would make substr throw.
  text += regedit4.substr(regedit4.find('\n'));
  std::string bytes = "\xFF\xFE";
  // Each byte becomes one UTF-16 unit, which is right for ASCII only; a longer UTF-8 character
  // would come out as several. A line end becomes 0D 00 0A 00, and the explicit length of 2 keeps
  // the NUL after \r.
  for (char c : text) {
    if (c == '\n') {
      bytes += std::string("\r\0", 2);
    }
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

TEST_F(SettingsFileKinds, AVersion5ExportKeepsItsScoresAndIsSavedAsRegedit4) {
  RegeditDocument document;
  RegeditKey& settings = AddKey(document, "HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2");
  for (std::size_t i = 0; i < kEntryNames.size(); ++i) {
    // The scores run from 900 down to 896, so entries that were swapped would be noticed. 900 is
    // 0x384, stored low byte first as 84 03 00 00 from byte 20.
    PutValue(settings, kEntryNames[i], MakeEntry("Player", static_cast<std::int32_t>(900 - i), 2));
  }
  WriteText(file_, Version5Export(WriteRegedit(document)));
  {
    FileRegistry registry(files_, file_, Recorder());
    const std::optional<SettingsKey> key = CreateSettingsKey(registry);
    ASSERT_TRUE(key);
    for (std::size_t i = 0; i < kEntryNames.size(); ++i) {
      Entry entry{};
      EXPECT_EQ(registry.QueryValue(key->dravik, kEntryNames[i], entry), 28u) << kEntryNames[i];
      EXPECT_EQ(entry, MakeEntry("Player", static_cast<std::int32_t>(900 - i), 2));
    }
    ASSERT_TRUE(registry.SetValue(key->dravik, "Music", Switch{1, 0, 0, 0}));
    CloseSettingsKey(registry, *key);
  }
  // Brings the expected document in step with the change made through the registry. Music goes
  // after the five entries, so the comparison also requires the save to keep their order and add
  // the new value last.
  PutValue(settings, "Music", Switch{1, 0, 0, 0});
  EXPECT_EQ(ReadText(file_), WriteRegedit(document));
  EXPECT_TRUE(reports_.empty());
}

TEST_F(SettingsFileKinds, AFileWithNothingReadableIsKeptAsideBeforeTheFirstSave) {
  using namespace std::string_literals;
  // An octal escape takes at most three digits, so \0004 is a NUL followed by the character 4.
  const std::string unreadable = "\xFE\xFF\0R\0E\0G\0E\0D\0I\0T\0004\0\n"s;  // UTF-16 big-endian
  WriteText(file_, unreadable);
  {
    FileRegistry registry(files_, file_, Recorder());
    EXPECT_FALSE(registry.OpenKey(kLocalMachine, "Software"));
    // Nothing has been changed yet, so Flush has nothing to write and still counts as a success.
    EXPECT_TRUE(registry.Flush());
    EXPECT_EQ(ReadText(file_), unreadable) << "reading alone changes nothing";
    // Creating the key is the first change, and so the first reason to save. Only now may the old
    // bytes move to a file of their own.
    const std::optional<SettingsKey> key = CreateSettingsKey(registry);
    ASSERT_TRUE(key);
    CloseSettingsKey(registry, *key);
  }
  const std::vector<fs::path> names = FolderContents(folder_);
  // The names are sorted, and the shorter registry.reg comes before the longer name that begins
  // with it. The test stops here on any other count, since names[1] is read below.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "registry.reg");
  ASSERT_TRUE(names[1].string().starts_with("registry.reg.unreadable-")) << names[1];
  EXPECT_EQ(ReadText(folder_ / names[1]), unreadable);
  EXPECT_EQ(ReadText(file_), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\n\n");
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find(names[1].string()), std::string::npos) << reports_[0];
}

TEST_F(SettingsFileKinds, ASaveRemovesTemporariesThatAKilledSaveLeftBehind) {
  WriteText(file_, kSettingsFile);
  // A temporary's name is a dot, the settings file's name, another dot and six letters or digits.
  // These names miss that by length, by a character or by the file's name, or fit it but belong to
  // something other than a regular file.
  const std::vector<fs::path> kept = {
      ".registry.reg.abc12",    // not a name the save makes
      ".registry.reg.abc1234",  //
      ".registry.reg.ab-123",   //
      ".other.reg.Ab12Cd",      // another file's
      "registry.reg.Ab12Cd",    //
      ".registry.reg.Lnk123",   // a link, not a file of the save's
      ".registry.reg.Dir123",   // a folder
  };
  for (const fs::path& name : kept) {
    WriteText(folder_ / name, "x");
  }
  // The loop above made a regular file under every name, and it has to go before a link or folder
  // can take its place.
  fs::remove(folder_ / ".registry.reg.Lnk123");
  fs::create_symlink(file_, folder_ / ".registry.reg.Lnk123");
  fs::remove(folder_ / ".registry.reg.Dir123");
  fs::create_directory(folder_ / ".registry.reg.Dir123");
  WriteText(folder_ / ".registry.reg.Ab12Cd", "REGEDIT4\n\n[HKEY_LOCAL");  // cut off by a kill
  WriteText(folder_ / ".registry.reg.x9Y8z7", "");

  // Called directly, without a registry, so the tidying is shown to be part of the replacing
  // itself.
  ASSERT_TRUE(ReplaceFileAtomically(file_, kSettingsFile).saved);

  std::vector<fs::path> expected = kept;
  expected.push_back("registry.reg");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderContents(folder_), expected);
}

// A save either puts the new file in place, and is done, or leaves the old one, and is
// tried again; the folder's sync coming after the rename cannot undo it.
TEST_F(SettingsFileKinds, FlushSaysWhetherTheNewFileIsInPlace) {
  struct Fault {
    const char* what;
    bool renameWorks;
    bool folderSyncWorks;
    bool flushed;
  };
  for (const Fault& fault :
       {Fault{"none", true, true, true}, Fault{"folder sync fails (EIO)", true, false, true},
        Fault{"rename fails", false, true, false}}) {
    SCOPED_TRACE(fault.what);
    WriteText(file_, kSettingsFile);
    int renames = 0;
    // The hooks stand in for the last two steps of a save. Counting comes before the test of
    // renameWorks, so failed attempts count as well, and RenameFile is not called for them. The
    // lambdas refer to renames and fault, which outlive the registry.
    SaveSteps steps{.rename =
                        [&](const fs::path& from, const fs::path& to) {
                          ++renames;
                          return fault.renameWorks && RenameFile(from, to);
                        },
                    .syncFolder = [&](const fs::path&) { return fault.folderSyncWorks; }};
    {
      PosixFileSystem files(steps);
      FileRegistry registry(files, file_, Recorder());
      const auto key = registry.OpenKey(kLocalMachine, "Software\\Tamberlyn\\DRAVIK2");
      ASSERT_TRUE(key);
      // The file starts with Music on, so a zero found on disk can only come from this save.
      ASSERT_TRUE(registry.SetValue(*key, "Music", Switch{0, 0, 0, 0}));
      EXPECT_EQ(registry.Flush(), fault.flushed);
      const bool replaced = ReadText(file_)->find("\"Music\"=hex:00,00,00,00") != std::string::npos;
      EXPECT_EQ(replaced, fault.flushed);
      // Even when the rename fails, the temporary file must be gone by the time Flush returns.
      EXPECT_EQ(FolderContents(folder_), std::vector<fs::path>{"registry.reg"});
      // After a save that worked this must not rename again; after a failed one it must. The count
      // is read once the registry has ended, so an attempt made at that point is included in the
      // three.
      registry.Flush();
    }
    // A save that was done is not done again; one that failed is tried at every flush.
    EXPECT_EQ(renames, fault.flushed ? 1 : 3);
  }
}

}  // namespace
}  // namespace dravik
