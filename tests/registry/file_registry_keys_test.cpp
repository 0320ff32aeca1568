// Keys, handles and values as the settings store sees them through the registry seam.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/files/file_registry.h"
#include "platform/files/regedit_document.h"
#include "settings_key.h"
#include "temp_folder.h"

namespace dravik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test starts with the settings file already in place, so Software\Tamberlyn\DRAVIK2 with
// Music set to 1,0,0,0 is there before a registry is built. A test that needs another file
// overwrites or removes this one first.
class FileRegistryKeys : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    WriteText(file_, kSettingsFile);
  }
};

// The file spells the levels Software, Tamberlyn and DRAVIK2; each name asked for here but the
// last path's first two levels differs from that in case. One level at a time and one path with
// backslashes must both arrive at the key.
TEST_F(FileRegistryKeys, OpenFindsEveryLevelOfAKeyInAnyCase) {
  FileRegistry registry(files_, file_);
  const std::optional<RegistryKey> software = registry.OpenKey(kLocalMachine, "SOFTWARE");
  ASSERT_TRUE(software);
  const std::optional<RegistryKey> tamberlyn = registry.OpenKey(*software, "tamberlyn");
  ASSERT_TRUE(tamberlyn);
  const std::optional<RegistryKey> settings = registry.OpenKey(*tamberlyn, "Dravik2");
  ASSERT_TRUE(settings);
  const std::optional<RegistryKey> inOneStep =
      registry.OpenKey(kLocalMachine, "Software\\Tamberlyn\\DRAVIK2");
  ASSERT_TRUE(inOneStep);
  EXPECT_NE(*settings, *inOneStep);  // every open has a handle of its own

  std::array<std::uint8_t, 4> music{};
  // Handles differ even for one key, so it is the value read back that shows the single step
  // reached the file's own key. The result is the number of bytes stored.
  EXPECT_EQ(registry.QueryValue(*inOneStep, "music", music), 4u);
  EXPECT_EQ(music, (std::array<std::uint8_t, 4>{1, 0, 0, 0}));
}

// A save leaves alone what stands in the key in a form it does not read: a binary value of any
// size is known to be there; a value of another type, which the reader leaves out, is not.
TEST_F(FileRegistryKeys, AValueOfAnySizeIsThereAndOneOfAnotherTypeIsNot) {
  // This replaces the file from SetUp before the registry is built. Music has no bytes after
  // "hex:" and still counts as there, while the quoted text of Sound and the dword of Zoom are the
  // types left out.
  WriteText(file_,
            "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\n"
            "\"FirstGame\"=hex:41,42,43\n\"Music\"=hex:\n\"Sound\"=\"on\"\n"
            "\"Zoom\"=dword:00000002\n");
  FileRegistry registry(files_, file_, [](const std::string&) {});
  const auto key = registry.OpenKey(kLocalMachine, "Software\\Tamberlyn\\DRAVIK2");
  ASSERT_TRUE(key);
  EXPECT_TRUE(registry.HasValue(*key, "FirstGame"));
  EXPECT_TRUE(registry.HasValue(*key, "firstgame"));
  EXPECT_TRUE(registry.HasValue(*key, "Music"));
  EXPECT_FALSE(registry.HasValue(*key, "Sound"));
  EXPECT_FALSE(registry.HasValue(*key, "Zoom"));
  EXPECT_FALSE(registry.HasValue(*key, "SecondGame"));
  registry.CloseKey(*key);
}

// Each registry lives in a block of its own, so the file is looked at after its destruction and
// even a write made that late would show.
TEST_F(FileRegistryKeys, OpenOfAMissingKeyFailsAndCreatesNothing) {
  {
    FileRegistry registry(files_, file_);
    const std::optional<RegistryKey> tamberlyn =
        registry.OpenKey(kLocalMachine, "Software\\Tamberlyn");
    ASSERT_TRUE(tamberlyn);
    EXPECT_FALSE(registry.OpenKey(*tamberlyn, "DRAVIK3"));
    // Here only the last level is missing; the next line asks for a name that exists, but one
    // level further down, which must not be searched for.
    EXPECT_FALSE(registry.OpenKey(*tamberlyn, "DRAVIK2\\Sub"));
    EXPECT_FALSE(registry.OpenKey(kLocalMachine, "Tamberlyn"));
    registry.CloseKey(*tamberlyn);
  }
  EXPECT_EQ(ReadText(file_), kSettingsFile);

  std::filesystem::remove(file_);
  {
    FileRegistry registry(files_, file_);
    EXPECT_FALSE(registry.OpenKey(kLocalMachine, "Software"));
  }
  EXPECT_FALSE(std::filesystem::exists(file_));
}

// Reading Music through the created handle proves that the old key was opened and not an empty one
// put beside it. A path of two new levels under that handle must make both, each of which can then
// be opened in any case.
TEST_F(FileRegistryKeys, CreateOpensAnExistingKeyOrMakesIt) {
  FileRegistry registry(files_, file_);
  const std::optional<RegistryKey> existing =
      registry.CreateKey(kLocalMachine, "software\\TAMBERLYN\\dravik2");
  ASSERT_TRUE(existing);
  std::array<std::uint8_t, 4> music{};
  EXPECT_EQ(registry.QueryValue(*existing, "Music", music), 4u);

  const std::optional<RegistryKey> made = registry.CreateKey(*existing, "New\\Deeper");
  ASSERT_TRUE(made);
  EXPECT_FALSE(registry.QueryValue(*made, "Music", music));
  EXPECT_TRUE(registry.OpenKey(*existing, "NEW"));
  EXPECT_TRUE(registry.OpenKey(*existing, "new\\deeper"));
}

TEST_F(FileRegistryKeys, SubkeyNamesThatCannotBeStoredAreRefused) {
  FileRegistry registry(files_, file_);
  using namespace std::string_view_literals;
  // The first three each hold an empty level name, before, after or between backslashes. The sv
  // suffix keeps the NUL in the last one: it is 4 characters long, where a plain C string would
  // end after 3 and be the valid name Nul.
  for (std::string_view bad : {"\\Software"sv, "Software\\"sv, "Software\\\\Tamberlyn"sv,
                               "Line\nBreak"sv, "Carriage\rReturn"sv, "Nul\0"sv}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(registry.CreateKey(kLocalMachine, bad));
    // Opening must refuse them too, and not merely tidy them: "Software\" without its empty last
    // level would name a key that the file holds.
    EXPECT_FALSE(registry.OpenKey(kLocalMachine, bad));
  }
}

// A key deeper than the file can hold would be lost at the next reading.
TEST_F(FileRegistryKeys, KeysGoAsDeepAsTheFileHoldsAndNoDeeper) {
  FileRegistry registry(files_, file_);
  RegistryKey key = kLocalMachine;
  // Each round makes one level under the one before, so after the loop the key stands exactly
  // kMaxKeyDepth levels below the root and the next create would be one too deep.
  for (std::size_t depth = 1; depth <= kMaxKeyDepth; ++depth) {
    const std::optional<RegistryKey> deeper = registry.CreateKey(key, "L");
    ASSERT_TRUE(deeper) << "at depth " << depth;
    key = *deeper;
  }
  EXPECT_FALSE(registry.CreateKey(key, "L"));
  // The second registry knows only what is in the file, so the changes have to be written before
  // it reads.
  ASSERT_TRUE(registry.Flush());
  FileRegistry reread(files_, file_);
  std::string path = "L";
  // The path already has one level, so the loop adds kMaxKeyDepth - 1 more; with a limit of 3 it
  // would be L\L\L.
  for (std::size_t depth = 1; depth < kMaxKeyDepth; ++depth) {
    path += "\\L";
  }
  EXPECT_TRUE(reread.OpenKey(kLocalMachine, path));
}

TEST_F(FileRegistryKeys, UnknownOrClosedHandlesFailEveryOperation) {
  FileRegistry registry(files_, file_);
  const std::optional<RegistryKey> closed =
      registry.OpenKey(kLocalMachine, "Software\\Tamberlyn\\DRAVIK2");
  ASSERT_TRUE(closed);
  registry.CloseKey(*closed);
  // This open comes after the close on purpose: a registry that gave the freed number out again
  // would make the closed handle valid, and the loop below would fail.
  const std::optional<RegistryKey> open = registry.OpenKey(kLocalMachine, "Software");
  ASSERT_TRUE(open);

  // None of these may stand for an open key: a closed handle, the number after the latest one
  // given, zero, and the number after the root's.
  for (RegistryKey handle : {*closed, *open + 1, RegistryKey{0}, kLocalMachine + 1}) {
    SCOPED_TRACE(handle);
    // The nines show whether a failed query wrote anything into the caller's buffer.
    std::array<std::uint8_t, 4> buffer{9, 9, 9, 9};
    EXPECT_FALSE(registry.OpenKey(handle, ""));
    EXPECT_FALSE(registry.CreateKey(handle, "Any"));
    EXPECT_FALSE(registry.QueryValue(handle, "Music", buffer));
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{9, 9, 9, 9}));
    EXPECT_FALSE(registry.SetValue(handle, "Music", buffer));
    registry.CloseKey(handle);
  }
  EXPECT_TRUE(registry.OpenKey(*open, "Tamberlyn"));  // closing strangers left it alone
}

using FileRegistryValues = TempFolderTest;

// The caller's buffer is a record: a value too large for it must not touch it at all.
TEST_F(FileRegistryValues, QueryCopiesOnlyAValueThatFits) {
  // Sizes are in bytes; 28 and 4 are those of Entry and Switch, the records the settings store
  // keeps.
  struct Case {
    std::size_t stored;
    std::size_t room;
    bool found;
  };
  // An exact fit and a shorter value are found, and an empty one is found with size 0. One byte
  // too many, 29 into 28 or 5 into 4, is refused whole and not cut short.
  for (const Case& c : {Case{28, 28, true}, Case{4, 28, true}, Case{0, 4, true},
                        Case{29, 28, false}, Case{5, 4, false}}) {
    SCOPED_TRACE(testing::Message() << c.stored << " bytes into " << c.room);
    FileRegistry registry(files_, file_);
    const std::optional<RegistryKey> key = registry.CreateKey(kLocalMachine, "K");
    ASSERT_TRUE(key);
    Bytes stored(c.stored);
    // The bytes count up from 1 to 29 at most, so none equals the filler 0xee and every copied
    // byte can be told from an untouched one.
    for (std::size_t i = 0; i < stored.size(); ++i) {
      stored[i] = static_cast<std::uint8_t>(i + 1);
    }
    ASSERT_TRUE(registry.SetValue(*key, "V", stored));

    Bytes buffer(c.room, 0xee);
    const std::optional<std::size_t> size = registry.QueryValue(*key, "V", buffer);
    // Only the first stored bytes may change: with 4 into 28, bytes 4 to 27 must still be 0xee.
    Bytes expected(c.room, 0xee);
    if (c.found) {
      EXPECT_EQ(size, c.stored);
      std::copy(stored.begin(), stored.end(), expected.begin());
    } else {
      EXPECT_FALSE(size);
    }
    EXPECT_EQ(buffer, expected);
    EXPECT_FALSE(registry.QueryValue(*key, "Missing", buffer));
  }
}

TEST_F(FileRegistryValues, NamesCompareInAnyCaseAndKeepTheirFirstSpelling) {
  FileRegistry registry(files_, file_);
  const std::optional<RegistryKey> key = registry.CreateKey(kLocalMachine, "K");
  ASSERT_TRUE(key);
  ASSERT_TRUE(registry.SetValue(*key, "Music", Bytes{1}));
  // The second set replaces the value of the first, length included, so a third spelling reads two
  // bytes.
  ASSERT_TRUE(registry.SetValue(*key, "MUSIC", Bytes{2, 2}));
  std::array<std::uint8_t, 4> buffer{};
  EXPECT_EQ(registry.QueryValue(*key, "music", buffer), 2u);
  EXPECT_EQ(buffer[0], 2);

  // A value begins a line of its own in the file, so a name with a line end in it cannot be
  // stored.
  EXPECT_FALSE(registry.SetValue(*key, "Line\nBreak", Bytes{1}));
  EXPECT_FALSE(registry.QueryValue(*key, "Line\nBreak", buffer));
}

// With no path for the file, even the root handle, which is valid elsewhere, gives access to
// nothing.
TEST(FileRegistryWithoutAFile, EveryOpenAndCreateFails) {
  PosixFileSystem files;
  FileRegistry registry(files, std::nullopt);
  std::array<std::uint8_t, 4> buffer{};
  EXPECT_FALSE(registry.OpenKey(kLocalMachine, "Software"));
  EXPECT_FALSE(registry.CreateKey(kLocalMachine, "Software"));
  EXPECT_FALSE(registry.SetValue(kLocalMachine, "Music", buffer));
  EXPECT_FALSE(registry.QueryValue(kLocalMachine, "Music", buffer));
  EXPECT_TRUE(registry.Flush());  // nothing was held, so nothing was lost
}

}  // namespace
}  // namespace dravik
