#include "platform/registry/regedit_format.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace dravik {
namespace {

constexpr const char* kSettingsKey = R"(HKEY_LOCAL_MACHINE\Software\Tamberlyn\DRAVIK2)";

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

TEST(RegeditWriting, WrapsLongValuesAsTheRegistryEditorDoes) {
  std::vector<std::uint8_t> everyByte(256);
  std::iota(everyByte.begin(), everyByte.end(), std::uint8_t{0});
  RegeditDocument document;
  PutValue(AddKey(document, kSettingsKey), "AllBytes", everyByte);

  const std::vector<std::string> lines = LinesOf(WriteRegedit(document));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "REGEDIT4");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], std::string("[") + kSettingsKey + "]");
  EXPECT_EQ(lines[3],
            "\"AllBytes\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,"
            "\\");
  EXPECT_EQ(lines[4],
            "  15,16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,\\");
  for (std::size_t i = 4; i + 2 < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_LE(lines[i].size(), 80u);
    EXPECT_TRUE(lines[i].starts_with("  ") && lines[i][2] != ' ');
    EXPECT_TRUE(lines[i].ends_with(",\\"));
  }
  EXPECT_EQ(lines[lines.size() - 2], "  f6,f7,f8,f9,fa,fb,fc,fd,fe,ff");
  EXPECT_EQ(lines.back(), "");
}

TEST(RegeditWriting, LeavesOutKeysThatOnlyHoldOtherKeys) {
  RegeditDocument document;
  AddKey(document, kSettingsKey);
  AddKey(document, R"(HKEY_LOCAL_MACHINE\Software\Empty)");
  PutValue(AddKey(document, R"(HKEY_LOCAL_MACHINE\Software)"), "Here",
           std::vector<std::uint8_t>{7});

  EXPECT_EQ(WriteRegedit(document),
            "REGEDIT4\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\Software]\n"
            "\"Here\"=hex:07\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\Software\\Empty]\n"
            "\n");
}

// Whatever the writer puts out, the reader takes back exactly, names and bytes alike.
TEST(RegeditWriting, ReadsBackEverythingItWrites) {
  std::vector<std::uint8_t> everyByte(256);
  std::iota(everyByte.begin(), everyByte.end(), std::uint8_t{0});
  RegeditDocument document;
  RegeditKey& settings = AddKey(document, kSettingsKey);
  PutValue(settings, "AllBytes", everyByte);
  PutValue(settings, "", std::vector<std::uint8_t>{1, 2});  // the default value, "@"
  PutValue(settings, "Empty", {});
  PutValue(settings, R"(quote " and \ backslash)", std::vector<std::uint8_t>{0xff});
  PutValue(settings, std::string(90, 'n'), std::vector<std::uint8_t>(30, 0xab));
  PutValue(AddKey(document, R"(HKEY_CURRENT_USER\Other Key [1])"), "x",
           std::vector<std::uint8_t>{0});

  const RegeditDocument reread = ParseRegedit(WriteRegedit(document));
  EXPECT_EQ(reread.keys, document.keys);
}

}  // namespace
}  // namespace dravik
