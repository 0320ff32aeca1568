// How the settings reach the file: when, in what form, and what a failed save leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <functional>
#include <vector>

#include "platform/files/file_registry.h"
#include "settings_key.h"
#include "temp_folder.h"

namespace dravik {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Follows changed values from memory to the text on disk and back. Tests set values under the
// settings key, cause a save by closing, flushing or destroying the registry, then compare the
// whole text or read it with a second FileRegistry. The later tests make a save or the first read
// fail, with a rename that refuses, a file where a folder should be or a link to itself, and check
// what is left. This text already has the layout a save produces, so after one changed value only
// that value's bytes differ.
const std::string kOldFile =
    "REGEDIT4\n"
    "\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\n"
    "\"Music\"=hex:01,00,00,00\n"
    "\n";

class FileRegistrySaving : public TempFolderTest {};

TEST_F(FileRegistrySaving, SettingsComeBackByteForByte) {
  using namespace std::string_literals;
  // The s suffix keeps the bytes after an embedded NUL, which must survive as well: an entry is
  // stored as raw bytes, not as a string that ends at the NUL. The 19-character name and its NUL
  // fill the 20 name bytes exactly, and the numbers include -1 and the largest 32-bit signed
  // value.
  const std::array<Entry, 5> entries = {
      MakeEntry("Ada\0vanished name\0\x7f"s, 950, 2),
      MakeEntry("\xe9l\xe8ve\0\x80\xff\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c"s, -1, 3),
      MakeEntry("nineteen characters"s, 0x7fffffff, 1), MakeEntry("\0ld name after clear"s, 0, 0),
      Entry{}};
  const std::array<Switch, 2> switches = {Switch{5, 0, 0, 0}, Switch{0xff, 0xff, 0xff, 0xff}};
  {
    FileRegistry registry(files_, file_);
    const std::optional<SettingsKey> key = CreateSettingsKey(registry);
    ASSERT_TRUE(key);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      ASSERT_TRUE(registry.SetValue(key->dravik, kEntryNames[i], entries[i]));
    }
    ASSERT_TRUE(registry.SetValue(key->dravik, "Music", switches[0]));
    ASSERT_TRUE(registry.SetValue(key->dravik, "Sound", switches[1]));
    CloseSettingsKey(registry, *key);
  }
  // A new registry has only the file to go by, so the values below cannot come from the first
  // one's memory.
  FileRegistry registry(files_, file_);
  const auto key = registry.OpenKey(kLocalMachine, "Software\\Tamberlyn\\DRAVIK2");
  ASSERT_TRUE(key);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry read{};
    // The last entry is all zeros and would equal an untouched zeroed buffer, so the buffer is
    // filled with something else first.
    read.fill(0xcc);
    EXPECT_EQ(registry.QueryValue(*key, kEntryNames[i], read), 28u);
    EXPECT_EQ(read, entries[i]) << kEntryNames[i];
  }
  Switch music{}, sound{};
  EXPECT_EQ(registry.QueryValue(*key, "Music", music), 4u);
  EXPECT_EQ(registry.QueryValue(*key, "Sound", sound), 4u);
  EXPECT_EQ(music, switches[0]);
  EXPECT_EQ(sound, switches[1]);
}

TEST_F(FileRegistrySaving, WritesTheRegistryEditorsText) {
  {
    FileRegistry registry(files_, file_);
    const std::optional<SettingsKey> key = CreateSettingsKey(registry);
    ASSERT_TRUE(key);
    ASSERT_TRUE(registry.SetValue(key->dravik, "FirstGame", MakeEntry("Ada", 950, 2)));
    ASSERT_TRUE(registry.SetValue(key->dravik, "Music", Switch{1, 0, 0, 0}));
    CloseSettingsKey(registry, *key);
  }
  // The entry is 20 name bytes followed by two 4-byte numbers, lowest byte first: 950 is 0x3b6 and
  // gives b6,03,00,00, and 2 gives 02,00,00,00. The first line takes 21 of the 28 pairs: 16
  // characters up to the colon, 63 for pairs with their commas and the backslash make 80. The
  // other 7 follow after two spaces.
  EXPECT_EQ(ReadText(file_),
            "REGEDIT4\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\n"
            "\"FirstGame\"=hex:41,64,61,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,b6,\\\n"
            "  03,00,00,02,00,00,00\n"
            "\"Music\"=hex:01,00,00,00\n"
            "\n");
}

TEST_F(FileRegistrySaving, KeepsKeysAndValuesItDoesNotKnowInTheirPlaces) {
  WriteText(file_,
            "REGEDIT4\n"
            "\n"
            "; edited by hand\n"
            "[HKEY_CURRENT_USER\\Software\\Elsewhere]\n"
            "\"Other\"=hex:0a,0b\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\n"
            "\"Extra\"=hex:ee\n"
            "\"music\"=hex:00,00,00,00\n"
            "\"Named\"=\"a string value\"\n");
  {
    FileRegistry registry(files_, file_);
    const std::optional<SettingsKey> key = CreateSettingsKey(registry);
    ASSERT_TRUE(key);
    // The file spells this name music. The value changes in its place and the file's spelling
    // stays.
    ASSERT_TRUE(registry.SetValue(key->dravik, "Music", Switch{1, 0, 0, 0}));
    // Sound is not in the file yet, so it goes after the binary values already under the key.
    ASSERT_TRUE(registry.SetValue(key->dravik, "Sound", Switch{5, 0, 0, 0}));
    // Quotes and backslashes in a name are escaped with a backslash in the file, and an empty
    // value is written as hex: with nothing after it.
    ASSERT_TRUE(registry.SetValue(key->dravik, R"(say "hi" \o/)", Bytes{}));
    CloseSettingsKey(registry, *key);
  }
  // Only binary values are kept: the string value and the comment do not survive a save.
  EXPECT_EQ(ReadText(file_),
            "REGEDIT4\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Elsewhere]\n"
            "\"Other\"=hex:0a,0b\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\n"
            "\"Extra\"=hex:ee\n"
            "\"music\"=hex:01,00,00,00\n"
            "\"Sound\"=hex:05,00,00,00\n"
            "\"say \\\"hi\\\" \\\\o/\"=hex:\n"
            "\n");
  FileRegistry registry(files_, file_);
  const auto key = registry.OpenKey(kLocalMachine, "Software\\Tamberlyn\\DRAVIK2");
  ASSERT_TRUE(key);
  Switch buffer{};
  // Zero means found and empty, which is different from the empty optional for a missing value.
  EXPECT_EQ(registry.QueryValue(*key, R"(say "hi" \o/)", buffer), 0u);
}

TEST_F(FileRegistrySaving, ReadingAloneNeverRewritesTheFile) {
  // The byte order mark, CRLF line ends, comment and short continuation line are things a save
  // would not write, so a rewrite would change the text even with the same values.
  const std::string handMade =
      "\xEF\xBB\xBFREGEDIT4\r\n; mine\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\r\n\"Music\"=hex:01,\\\r\n 00,00,00\r\n";
  WriteText(file_, handMade);
  {
    FileRegistry registry(files_, file_);
    const auto software = registry.OpenKey(kLocalMachine, "Software");
    ASSERT_TRUE(software);
    const auto settings = registry.OpenKey(*software, "Tamberlyn\\DRAVIK2");
    ASSERT_TRUE(settings);
    Switch music{};
    EXPECT_EQ(registry.QueryValue(*settings, "Music", music), 4u);
    registry.CloseKey(*settings);
    registry.CloseKey(*software);
    // With no change to save, Flush reports success and leaves the file alone.
    EXPECT_TRUE(registry.Flush());
  }
  EXPECT_EQ(ReadText(file_), handMade);
}

// The registry is built before the file has its text, and the text is removed after the first
// open. The second open succeeds only because the keys are then in memory.
TEST_F(FileRegistrySaving, ReadsTheFileAtTheFirstOpenAndOnlyThen) {
  FileRegistry registry(files_, file_);
  WriteText(file_, kOldFile);  // after construction: still seen
  const auto first = registry.OpenKey(kLocalMachine, "Software");
  ASSERT_TRUE(first);
  WriteText(file_, "");  // after the first open: not seen
  EXPECT_TRUE(registry.OpenKey(*first, "Tamberlyn\\DRAVIK2"));
}

// A change is held in memory until one of these moments writes the whole file.
TEST_F(FileRegistrySaving, ChangesReachTheFileOnCloseFlushOrDestruction) {
  struct Moment {
    const char* what;
    // Takes the optional itself, not the registry in it, so that the destruction case can reset
    // it.
    std::function<void(std::optional<FileRegistry>&, RegistryKey)> act;
  };
  const std::vector<Moment> moments = {
      {"closing the changed key", [](auto& registry, RegistryKey key) { registry->CloseKey(key); }},
      {"an explicit flush", [](auto& registry, RegistryKey) { EXPECT_TRUE(registry->Flush()); }},
      {"destruction", [](auto& registry, RegistryKey) { registry.reset(); }},
  };
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.what);
    // The round before saved zeros, so the old text has to be put back.
    WriteText(file_, kOldFile);
    std::optional<FileRegistry> registry(std::in_place, files_, file_);
    const auto key = registry->OpenKey(kLocalMachine, "Software\\Tamberlyn\\DRAVIK2");
    ASSERT_TRUE(key);
    ASSERT_TRUE(registry->SetValue(*key, "Music", Switch{0, 0, 0, 0}));
    // SetValue alone must not touch the file, or the moment tested next would prove nothing.
    EXPECT_EQ(ReadText(file_), kOldFile);
    moment.act(registry, *key);
    EXPECT_EQ(ReadText(file_),
              "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\n"
              "\"Music\"=hex:00,00,00,00\n\n");
  }
}

TEST_F(FileRegistrySaving, AnInterruptedSaveLeavesTheOldFileWholeAndNoTemporary) {
  WriteText(file_, kOldFile);
  // The lambda captures this by reference, so the same registry can first fail to save and later
  // succeed.
  bool renameWorks = false;
  PosixFileSystem files(
      SaveSteps{.rename = [&](const std::filesystem::path& from, const std::filesystem::path& to) {
        // While the flag is false RenameFile is not called at all, so the new text never takes the
        // place of the old file.
        return renameWorks && RenameFile(from, to);
      }});
  FileRegistry registry(files, file_);
  const std::optional<SettingsKey> key = CreateSettingsKey(registry);
  ASSERT_TRUE(key);
  ASSERT_TRUE(registry.SetValue(key->dravik, "Music", Switch{0, 0, 0, 0}));
  CloseSettingsKey(registry, *key);  // the save fails here without a word

  EXPECT_FALSE(registry.Flush());
  EXPECT_EQ(ReadText(file_), kOldFile);
  std::vector<std::filesystem::path> inFolder;
  for (const auto& item : std::filesystem::directory_iterator(folder_)) {
    // The lock file may stay in the folder. Anything else beside the settings file would be a
    // leftover of the failed save.
    if (item.path().filename() != "registry.reg.lock") {
      inFolder.push_back(item.path());
    }
  }
  EXPECT_EQ(inFolder, std::vector<std::filesystem::path>{file_});

  renameWorks = true;  // the change was kept for the next try
  EXPECT_TRUE(registry.Flush());
  EXPECT_NE(ReadText(file_)->find("\"Music\"=hex:00,00,00,00"), std::string::npos);
}

TEST_F(FileRegistrySaving, AFailedSaveIsReportedAndNeverThrows) {
  // No folder can be made below a regular file, so each save fails. Keys can still be created:
  // nothing at that path counts as a missing file, not as an unreadable one.
  WriteText(folder_ / "blocked", "a file where the folder should be");
  FileRegistry registry(files_, folder_ / "blocked" / "dravik" / "registry.reg");
  const std::optional<SettingsKey> key = CreateSettingsKey(registry);
  ASSERT_TRUE(key);
  // Success here only means that the value is held in memory. Closing gives no result, so Flush is
  // what reports the failure.
  EXPECT_TRUE(registry.SetValue(key->dravik, "Music", Switch{1, 0, 0, 0}));
  CloseSettingsKey(registry, *key);
  EXPECT_FALSE(registry.Flush());
}

TEST_F(FileRegistrySaving, ASaveMakesMissingFoldersPrivateToTheUser) {
  const std::filesystem::path file = folder_ / "data" / "dravik" / "registry.reg";
  // A fixed mask makes the result independent of the user's. Under 022 the usual modes 0777 and
  // 0666 would end as 0755 and 0644, so 0700 and 0600 must come from the save itself.
  const mode_t oldMask = ::umask(022);
  {
    FileRegistry registry(files_, file);
    const std::optional<SettingsKey> key = CreateSettingsKey(registry);
    ASSERT_TRUE(key);
    CloseSettingsKey(registry, *key);
  }
  ::umask(oldMask);
  const auto mode = [](const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    // Keeps the permission bits and drops the file type, which st_mode also holds.
    return status.st_mode & 07777;
  };
  EXPECT_EQ(mode(folder_ / "data"), 0700u);
  EXPECT_EQ(mode(folder_ / "data" / "dravik"), 0700u);
  EXPECT_EQ(mode(file), 0600u);
  // No value was set: creating the key is already a change that gets saved.
  EXPECT_EQ(ReadText(file), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\n\n");
}

// A file that is there but cannot be read holds scores this run never saw: writing the
// defaults over it would lose them.
TEST_F(FileRegistrySaving, AFileThatCannotBeReadIsNeverWrittenOver) {
  std::filesystem::create_symlink(file_, file_);  // opening it fails: too many links
  {
    FileRegistry registry(files_, file_);
    EXPECT_FALSE(registry.OpenKey(kLocalMachine, "Software"));
    EXPECT_FALSE(CreateSettingsKey(registry));
    EXPECT_FALSE(registry.SetValue(kLocalMachine, "Music", Switch{1, 0, 0, 0}));
  }
  EXPECT_TRUE(std::filesystem::is_symlink(file_));
  // A save that renamed a new file into place would have replaced the link. The check comes after
  // the scope so that destruction has had its chance to write.
  EXPECT_EQ(std::filesystem::read_symlink(file_), file_);
}

}  // namespace
}  // namespace dravik
