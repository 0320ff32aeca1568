// Where sound files and the soundfont are looked for.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/sdl/sound_file_lookup.h"
#include "platform/sdl/soundfont_choice.h"
#include "tests/sdl/scratch_folder.h"

namespace dravik {
namespace {

TEST(BareFileName, OnlyANameWithoutFolderIsBare) {
  struct Case {
    const char* name;
    bool bare;
  };
  // Dots are refused only when they are the whole name: "a..b.wav" passes, ".." does not. A
  // backslash counts as a separator too, although a POSIX file name may contain one.
  const Case cases[] = {
      {"Boom.wav", true},
      {"dravik2.mid", true},
      {"a..b.wav", true},
      {"", false},
      {".", false},
      {"..", false},
      {"sub/Boom.wav", false},
      {"../Boom.wav", false},
      {"/etc/passwd", false},
      {"sub\\Boom.wav", false},
      {"Boom.wav/", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsBareFileName(c.name), c.bare) << '"' << c.name << '"';
  }
  // The length is given because a view made from the plain literal would end at the zero byte and
  // hold just "Boom.wav", which is bare. 8 characters, the zero and "/x" make 11.
  EXPECT_FALSE(IsBareFileName(std::string_view("Boom.wav\0/x", 11)));
}

class SoundFileSearch : public ::testing::Test {
 protected:
  // Only names the two folders; each comes into being when a test writes a file below it, so a
  // search may also meet one that does not exist.
  std::vector<std::filesystem::path> Folders() const {
    return {folder_.path() / "first", folder_.path() / "second"};
  }
  ScratchFolder folder_;
};

// Pop.wav lies in both folders and the earlier one wins; Swish.wav is missing from the first, so
// the search has to go on to the second.
TEST_F(SoundFileSearch, TheFirstFolderHoldingTheFileWins) {
  folder_.Write("first/Pop.wav", {1});
  folder_.Write("second/Pop.wav", {2});
  folder_.Write("second/Swish.wav", {3});
  EXPECT_EQ(FindSoundFile("Pop.wav", Folders()), folder_.path() / "first" / "Pop.wav");
  EXPECT_EQ(FindSoundFile("Swish.wav", Folders()), folder_.path() / "second" / "Swish.wav");
  EXPECT_EQ(FindSoundFile("Boom.wav", Folders()), std::nullopt);
}

TEST_F(SoundFileSearch, AFolderOfThatNameIsNoFile) {
  std::filesystem::create_directories(folder_.path() / "first" / "Pop.wav");
  folder_.Write("second/Pop.wav", {2});
  EXPECT_EQ(FindSoundFile("Pop.wav", Folders()), folder_.path() / "second" / "Pop.wav");
}

// Both files exist where the joined paths would lead: first/sub/Pop.wav directly, and
// first/../Pop.wav as the Pop.wav at the top. Finding nothing therefore comes from the name being
// refused, not from a missing file.
TEST_F(SoundFileSearch, ARefusedNameIsNotLookedUpEvenWhereItWouldResolve) {
  folder_.Write("first/sub/Pop.wav", {1});
  folder_.Write("Pop.wav", {2});
  EXPECT_EQ(FindSoundFile("sub/Pop.wav", Folders()), std::nullopt);
  EXPECT_EQ(FindSoundFile("../Pop.wav", Folders()), std::nullopt);
}

TEST(DefaultSoundFolders, CurrentFolderThenProgramFolderThenDataFolder) {
  const std::vector<std::filesystem::path> folders = DefaultSoundFolders();
  // Stops the test here on a wrong size, since the lines below index up to 3.
  ASSERT_EQ(folders.size(), 4u);
  EXPECT_EQ(folders[0], ".");
  // The program's folder is recognised by the test program itself, which must be called sdl_tests.
  EXPECT_TRUE(std::filesystem::exists(folders[1] / "sdl_tests"));
  EXPECT_EQ(folders[2].filename(), "dravik");
  EXPECT_TRUE(folders[2].is_absolute());
  // The data folder beside the program's: games/ and share/games/dravik/ under one prefix.
  EXPECT_EQ(folders[3], folders[1].parent_path() / "share" / "games" / "dravik");
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The chosen path is relative to the scratch folder; nullopt means that no font is to be returned.
struct FontCase {
  const char* name;
  const char* sdlSetting;
  std::vector<const char*> files;  // made in the scratch folder
  std::optional<const char*> chosen;
};

void PrintTo(const FontCase& c, std::ostream* out) {
  *out << c.name;
}

class SoundFontChoice : public ::testing::TestWithParam<FontCase> {};

TEST_P(SoundFontChoice, PrefersTheSdlSettingThenTheListThenAnyFont) {
  ScratchFolder folder;
  for (const char* file : GetParam().files) {
    // One zero byte is enough: the choice goes by where a file lies and what it is called, not by
    // its contents.
    folder.Write(file, {0});
  }
  // The first list holds exact files in order of preference, the second holds folders to search
  // when none of those files exists.
  const SoundFontPlaces places{
      {folder.path() / "default-GM.sf2", folder.path() / "default-GM.sf3",
       folder.path() / "TimGM6mb.sf2"},
      {folder.path() / "sf2", folder.path() / "sf3", folder.path() / "soundfonts"}};
  const std::optional<std::string> chosen = ChooseSoundFont(GetParam().sdlSetting, places);
  if (GetParam().chosen) {
    EXPECT_EQ(chosen, (folder.path() / *GetParam().chosen).string());
  } else {
    EXPECT_EQ(chosen, std::nullopt);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundFontChoice,
    ::testing::Values(
        FontCase{"SdlSettingLeavesItToSdl", "/opt/x.sf2", {"TimGM6mb.sf2"}, std::nullopt},
        FontCase{"EmptySettingCountsAsUnset", "", {"TimGM6mb.sf2"}, "TimGM6mb.sf2"},
        FontCase{"FirstOfTheList", nullptr, {"TimGM6mb.sf2", "default-GM.sf2"}, "default-GM.sf2"},
        FontCase{"SecondOfTheList", nullptr, {"TimGM6mb.sf2", "default-GM.sf3"}, "default-GM.sf3"},
        FontCase{"LastOfTheList", nullptr, {"TimGM6mb.sf2", "sf2/a.sf2"}, "TimGM6mb.sf2"},
        FontCase{"AnyFontBelowTheFolders",
                 nullptr,
                 {"sf2/readme.txt", "sf2/deep/b.sf3", "sf2/deep/a.sf2"},
                 "sf2/deep/a.sf2"},
        FontCase{"TheSecondFolder",
                 nullptr,
                 {"sf3/MuseScore_General.sf3", "soundfonts/c.sf2"},
                 "sf3/MuseScore_General.sf3"},
        FontCase{"TheThirdFolder", nullptr, {"soundfonts/c.sf3"}, "soundfonts/c.sf3"},
        FontCase{"NothingFound", nullptr, {"sf2/readme.txt"}, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace dravik
