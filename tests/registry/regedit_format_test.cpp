/*
 * Documents built with AddKey and PutValue go through WriteRegedit, and the text that comes out is
 * compared line by line, as a whole, or after ReadRegedit has turned it back into a document. A
 * second group hands ReadRegedit raw bytes and checks which RegeditReading it settles on, then
 * tests Utf16LeToUtf8 by itself. The tests share no state: each builds its own document or walks a
 * table of cases, with SCOPED_TRACE naming the case that failed.
 */
#include "platform/files/regedit_format.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/utf16_text.h"

namespace dravik {
namespace {

constexpr const char* kSettingsKey = R"(HKEY_LOCAL_MACHINE\Software\Tamberlyn\DRAVIK2)";

// getline drops the line ends and adds nothing after the last one, so text ending in two line ends
// gives one closing empty string: the blank line after a key.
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
  // The name and =hex: take 15 columns, 21 bytes with their commas 63 and the backslash one, 79 in
  // all; a 22nd byte would make 82. A continuation line holds 25 bytes: 2 + 75 + 1 = 78.
  EXPECT_EQ(lines[3],
            "\"AllBytes\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,"
            "\\");
  EXPECT_EQ(lines[4],
            "  15,16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,\\");
  // With 21 bytes on the first line and 10 on the last, nine full continuation lines remain, 4 to
  // 12. The bound leaves out the last value line, which has no backslash, and the blank line.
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
  // Software already exists as the parent of both keys above, so AddKey must find it, not add a
  // second one. Its value earns it a header, while HKEY_LOCAL_MACHINE and Tamberlyn get none.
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
  // This name alone is wider than 80 columns, so no choice of wrapping can bring the first line
  // under the limit.
  PutValue(settings, std::string(90, 'n'), std::vector<std::uint8_t>(30, 0xab));
  // The name's own ] comes before the one that closes the header, so a reader that stopped at the
  // first would lose the end of the name.
  PutValue(AddKey(document, R"(HKEY_CURRENT_USER\Other Key [1])"), "x",
           std::vector<std::uint8_t>{0});

  const RegeditDocument reread = ReadRegedit(WriteRegedit(document)).document;
  EXPECT_EQ(reread.keys, document.keys);
}

}  // namespace
}  // namespace dravik

namespace dravik {
namespace {

std::string Repeated(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) {
    out += text;
  }
  return out;
}

// Key headers each 512 levels deep under a root of their own: every line adds 512 keys.
std::string DeepKeys(std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) {
    text += "[R" + std::to_string(i) + Repeated("\\A", kMaxKeyDepth) + "]\n";
  }
  return text;
}

// Whether a file counts as an export at all decides whether a save may replace it as it is.
TEST(RegeditReadingWhole, TellsAnExportFromAnythingElse) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string bytes;
    RegeditReading reading;
  };
  // The s suffix keeps the bytes after a NUL, where a plain literal would end the string. Digits
  // after \0 are written in hex because \0 and an octal digit would merge into one escape.
  const std::vector<Case> cases = {
      {"empty", "", RegeditReading::kRead},
      {"blank lines", " \n\t\r\n", RegeditReading::kRead},
      {"only the header", "REGEDIT4\n", RegeditReading::kRead},
      {"only the version 5 header, in UTF-16",
       "\xFF\xFEW\0i\0n\0d\0o\0w\0s\0 \0R\0e\0g\0i\0s\0t\0r\0y\0 \0E\0d\0i\0t\0o\0r\0 \0"
       "V\0e\0r\0s\0i\0o\0n\0 \0\x35\0.\0\x30\0\x30\0"s,
       RegeditReading::kRead},
      {"a key and no header", "[HKEY_CURRENT_USER\\X]\n", RegeditReading::kRead},
      {"only a comment", "; nothing here\n", RegeditReading::kUnrecognised},
      {"binary bytes", "\x7f\x45LF\x02\x01\x01\0\0\0"s, RegeditReading::kUnrecognised},
      {"UTF-16 without its byte order mark", "R\0E\0G\0E\0D\0I\0T\0\x34\0"s,
       RegeditReading::kUnrecognised},
      {"a key 513 levels deep", "[R" + Repeated("\\A", kMaxKeyDepth + 1) + "]\n",
       RegeditReading::kUnrecognised},
      {"a key 100000 levels deep", "[R" + Repeated("\\A", 100000) + "]\n",
       RegeditReading::kUnrecognised},
      {"a key 512 levels deep", DeepKeys(1), RegeditReading::kRead},
      {"more deep keys than a file may cost", DeepKeys(300), RegeditReading::kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ParsedRegedit parsed = ReadRegedit(c.bytes);
    EXPECT_EQ(parsed.reading, c.reading);
    // A refused file must hand back no keys at all, not those read before the refusal.
    if (parsed.reading != RegeditReading::kRead) {
      EXPECT_TRUE(parsed.document.keys.empty());
    }
  }
}

TEST(RegeditReadingWhole, ReadsVersion5TextAsUtf8) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string utf16le;
    std::string utf8;
  };
  // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600, four bytes in UTF-8. Half a
  // pair becomes U+FFFD, and the character after it is kept.
  const std::vector<Case> cases = {
      {"ASCII", "A\0z\0"s, "Az"},
      {"two-byte character", "\xE9\0"s, "\xC3\xA9"},
      {"three-byte character", "\xAC\x20"s, "\xE2\x82\xAC"},
      {"surrogate pair", "\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},
      {"high surrogate alone",
       "\x3D\xD8"
       "A\0"s,
       "\xEF\xBF\xBD"
       "A"},
      {"low surrogate alone", "\x00\xDE"s, "\xEF\xBF\xBD"},
      {"odd last byte", "A\0B"s, "A"},
      {"NUL", "\0\0"s, "\0"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf16LeToUtf8(c.utf16le), c.utf8);
  }
}

}  // namespace
}  // namespace dravik
