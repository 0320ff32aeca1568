// Whatever the settings file holds, the registry reads what it can and leaves the rest as
// missing: a damaged value is never taken in part, and nothing here may crash.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_registry.h"
#include "temp_folder.h"

namespace dravik {
namespace {

using namespace std::string_literals;
using Bytes = std::vector<std::uint8_t>;

// Feeds one damaged or unusual file after another to FileRegistry and compares all it finds with
// what should be left. Each row of DamagedFiles becomes a test of its own: the text is written,
// the settings key opened and four value names queried. The results are compared as a whole map,
// so a value that should have been dropped fails the test just as a lost one does. The constants
// are complete lines, so rows can join them to damaged text, and a good line after the damage
// shows that reading goes on.
const std::string kKey = "[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\n";
const std::string kMusic = "\"Music\"=hex:01,00,00,00\n";
const std::string kSound = "\"Sound\"=hex:05,00,00,00\n";
const Bytes kMusicBytes{1, 0, 0, 0};
const Bytes kSoundBytes{5, 0, 0, 0};

struct DamagedFile {
  const char* what;
  std::optional<std::string> text;  // none: there is no file
  bool keyOpens;
  // Names outside the four that the test queries would never be found, so a new row has to use
  // those.
  std::map<std::string, Bytes> values;  // what the settings key then holds
};

// GoogleTest finds this through the namespace of DamagedFile and prints the label instead of the
// raw contents, which run past 100000 characters in one row.
void PrintTo(const DamagedFile& damaged, std::ostream* out) {
  *out << damaged.what;
}

std::string LongHexLine(std::size_t count) {
  std::string line = "\"Extra\"=hex:";
  for (std::size_t i = 0; i < count; ++i) {
    // The comma goes before each pair except the first: a count of 3 gives hex:5a,5a,5a, without
    // the trailing comma that would make the value damaged.
    line += i == 0 ? "5a" : ",5a";
  }
  return line + "\n";
}

// Damage drops the whole value: with 01,0g,00,00 Music is missing, not cut to 01. A continuation
// cut off by the Sound line loses FirstGame, but that line still counts as a value. A broken key
// line also ends the key before it, so the Sound that follows is dropped instead of landing in
// DRAVIK2. A key given twice is merged, while Sound under HKEY_CURRENT_USER stays out of it.
std::vector<DamagedFile> DamagedFiles() {
  // Plain hex and hex(3) values are read; dword, string and hex(2) values are left out. Rows with
  // NUL bytes need the s suffix, or the text would end at the first NUL.
  return {
      {"missing file", std::nullopt, false, {}},
      {"empty file", "", false, {}},
      {"only the header", "REGEDIT4\n", false, {}},
      {"key without values", "REGEDIT4\n\n" + kKey, true, {}},
      {"well formed file",
       "REGEDIT4\n\n" + kKey + kMusic + kSound,
       true,
       {{"Music", kMusicBytes}, {"Sound", kSoundBytes}}},
      {"CRLF line ends",
       "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\r\n"
       "\"FirstGame\"=hex:41,\\\r\n  42\r\n\"Music\"=hex:01,00,00,00\r\n",
       true,
       {{"FirstGame", {0x41, 0x42}}, {"Music", kMusicBytes}}},
      {"no header", kKey + kMusic, true, {{"Music", kMusicBytes}}},
      {"byte order mark", "\xEF\xBB\xBFREGEDIT4\n" + kKey + kMusic, true, {{"Music", kMusicBytes}}},
      {"comments and blank lines",
       "; saved by hand\nREGEDIT4\n\n\n" + kKey + "  ; music next\n\n" + kMusic + "\n",
       true,
       {{"Music", kMusicBytes}}},
      {"truncated inside a pair",
       kKey + kMusic + "\"FirstGame\"=hex:41,64,6",
       true,
       {{"Music", kMusicBytes}}},
      {"truncated after a comma",
       kKey + kMusic + "\"FirstGame\"=hex:41,64,",
       true,
       {{"Music", kMusicBytes}}},
      {"truncated after a backslash",
       kKey + kMusic + "\"FirstGame\"=hex:41,64,\\\n",
       true,
       {{"Music", kMusicBytes}}},
      {"truncated after a backslash without a comma",
       kKey + kMusic + "\"FirstGame\"=hex:41,\\\n  64\\",
       true,
       {{"Music", kMusicBytes}}},
      {"continuation cut off by the next value",
       kKey + "\"FirstGame\"=hex:41,64,\\\n" + kSound,
       true,
       {{"Sound", kSoundBytes}}},
      {"continuation cut off by a blank line",
       kKey + "\"FirstGame\"=hex:41,\\\n\n  64\n" + kSound,
       true,
       {{"Sound", kSoundBytes}}},
      {"bad hex pair",
       kKey + "\"Music\"=hex:01,0g,00,00\n" + kSound,
       true,
       {{"Sound", kSoundBytes}}},
      {"pairs of the wrong width",
       kKey + "\"Music\"=hex:1,00,00,00\n\"Sound\"=hex:005,00\n",
       true,
       {}},
      {"empty pair", kKey + "\"Music\"=hex:01,,00,00\n" + kSound, true, {{"Sound", kSoundBytes}}},
      {"odd characters",
       kKey + "\x01\x7f\xff junk\n"s + "\0\0\n"s + kMusic +
           "\"Sound\"=hex:05,00,00,00 and more\n\"Fi\0rst\"=hex:01\n"s,
       true,
       {{"Music", kMusicBytes}}},
      {"lenient spelling",
       kKey + "\"Music\" = HEX: 0A, FF ,00,00\n",
       true,
       {{"Music", {0x0a, 0xff, 0, 0}}}},
      {"unterminated name",
       kKey + "\"Music=hex:01,00,00,00\n" + kSound,
       true,
       {{"Sound", kSoundBytes}}},
      {"other value types",
       kKey + "\"Music\"=dword:00000001\n\"Sound\"=\"on\"\n\"FirstGame\"=hex(2):41,00\n"
              "\"Extra\"=hex(3):07\n",
       true,
       {{"Extra", {7}}}},
      {"very long lines",
       kKey + std::string(100000, 'x') + "\n" + LongHexLine(5000) + kMusic,
       true,
       {{"Extra", Bytes(5000, 0x5a)}, {"Music", kMusicBytes}}},
      {"key without closing bracket",
       kKey + kMusic + "[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2\\Sub\n" + kSound,
       true,
       {{"Music", kMusicBytes}}},
      {"settings key without closing bracket",
       "[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2\n" + kMusic,
       false,
       {}},
      {"key with an empty level",
       "[HKEY_LOCAL_MACHINE\\Software\\\\Tamberlyn\\DRAVIK2]\n" + kMusic,
       false,
       {}},
      {"deleted key", "[-HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\n" + kMusic, false, {}},
      {"value outside any key",
       "REGEDIT4\n" + kMusic + kKey + kSound,
       true,
       {{"Sound", kSoundBytes}}},
      {"duplicate values: last wins",
       kKey + kMusic + "\"MUSIC\"=hex:00,00,00,00\n",
       true,
       {{"Music", {0, 0, 0, 0}}}},
      {"key given twice in other cases",
       "[hkey_local_machine\\SOFTWARE\\tamberlyn\\dravik2]\n" + kMusic +
           "[HKEY_CURRENT_USER\\Software]\n\"Sound\"=hex:09\n" + kKey + kSound,
       true,
       {{"Music", kMusicBytes}, {"Sound", kSoundBytes}}},
  };
}

// TempFolderTest already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LenientReading : public TempFolderTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(LenientReading, ReadsWhatItCanAndNothingElse) {
  const DamagedFile& damaged = GetParam();
  // Without text the file is not created, which is different from the row with an empty file.
  if (damaged.text) {
    WriteText(file_, *damaged.text);
  }
  FileRegistry registry(files_, file_);

  const std::optional<RegistryKey> key =
      registry.OpenKey(kLocalMachine, "Software\\Tamberlyn\\DRAVIK2");
  ASSERT_EQ(key.has_value(), damaged.keyOpens);
  std::map<std::string, Bytes> values;
  for (const char* name : {"FirstGame", "Music", "Sound", "Extra"}) {
    // Must stay larger than the longest value in the table, now 5000 bytes: a value that does not
    // fit is reported as missing.
    Bytes buffer(8192);
    // Handle 0 is refused by each query, so rows whose key does not open end with an empty map and
    // need no branch of their own.
    if (std::optional<std::size_t> size = registry.QueryValue(key.value_or(0), name, buffer)) {
      // Cuts the buffer to the stored size, so that the comparison covers length and bytes but not
      // the unused room.
      buffer.resize(*size);
      values[name] = buffer;
    }
  }
  EXPECT_EQ(values, damaged.values);
}

INSTANTIATE_TEST_SUITE_P(DamagedFiles, LenientReading, ::testing::ValuesIn(DamagedFiles()),
                         [](const testing::TestParamInfo<DamagedFile>& test) {
                           std::string name;
                           for (const char* c = test.param.what; *c != '\0'; ++c) {
                             // Test names may hold only letters, digits and underscores, so
                             // "duplicate values: last wins" becomes duplicate_values__last_wins.
                             // Labels must still differ from each other after this. The cast is
                             // needed because isalnum is undefined for negative char values.
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace dravik
