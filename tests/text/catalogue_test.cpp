/*
 * Checks the reader of gettext's binary catalogues on data built in memory by BuildMo. A small
 * Polish catalogue is read in both byte orders and searched by context, text and number. The same
 * bytes are then damaged one field at a time, or cut short, and must be refused. The damage is
 * done at fixed offsets, so those tests depend on the little-endian layout that BuildMo writes by
 * default.
 */
#include "shell/text/catalogue.h"

#include <gtest/gtest.h>

#include "tests/text/mo_builder.h"

namespace dravik {
namespace {

using namespace std::string_literals;

// For n = 22 the last digit is 2 and 22 % 100 is at least 20, so the form is 1. For n = 12 the
// last digit is also 2, but 12 falls between the two limits and takes form 2.
const std::string kPolishHeader =
    "Content-Type: text/plain; charset=UTF-8\n"
    "Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
    "n%100>=20) ? 1 : 2);\n";

// The byte 4 joins a context to its text, and a NUL separates the singular from the plural and one
// form from the next. Texts with a NUL inside need the s suffix, because a plain literal would end
// at the first NUL.
std::vector<std::pair<std::string, std::string>> PolishMessages() {
  return {
      {"", kPolishHeader},
      {"Stopped", "Zatrzymano"},
      {"Game menu\x04&Stop\tS", "&Zatrzymaj\tS"},
      {"Speed menu\x04&Slow\t1", "&Wolno\t1"},
      {"%d rock\0%d rocks"s, "%d skała\0%d skały\0%d skał"s},
      {"Untranslated", ""},
  };
}

TEST(Catalogue, FindsTextsByContextAndPluralsByTheHeadersRule) {
  for (const bool bigEndian : {false, true}) {
    const auto catalogue = Catalogue::Read(BuildMo(PolishMessages(), bigEndian));
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(*catalogue->Find("", "Stopped"), "Zatrzymano");
    EXPECT_EQ(*catalogue->Find("Game menu", "&Stop\tS"), "&Zatrzymaj\tS");
    EXPECT_EQ(catalogue->Find("", "&Stop\tS"), nullptr);  // the context is part of the key
    EXPECT_EQ(catalogue->Find("Speed menu", "&Stop\tS"), nullptr);
    // An entry with an empty translation is reported just like an absent one.
    EXPECT_EQ(catalogue->Find("", "Untranslated"), nullptr);
    EXPECT_EQ(catalogue->Find("", "Absent"), nullptr);
    EXPECT_EQ(*catalogue->FindPlural("", "%d rock", 1), "%d skała");
    EXPECT_EQ(*catalogue->FindPlural("", "%d rock", 3), "%d skały");
    EXPECT_EQ(*catalogue->FindPlural("", "%d rock", 5), "%d skał");
    EXPECT_EQ(*catalogue->FindPlural("", "%d rock", 22), "%d skały");
  }
}

// There is no header entry here, so the number 0 takes the second form, as in "0 rocks".
TEST(Catalogue, WithoutPluralFormsUsesEnglishsRule) {
  const auto catalogue = Catalogue::Read(BuildMo({{"%d rock\0%d rocks"s, "%d Fels\0%d Felsen"s}}));
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(*catalogue->FindPlural("", "%d rock", 1), "%d Fels");
  EXPECT_EQ(*catalogue->FindPlural("", "%d rock", 0), "%d Felsen");
}

TEST(Catalogue, RefusesDamagedOrForeignData) {
  const auto valid = BuildMo(PolishMessages());
  using Messages = std::vector<std::pair<std::string, std::string>>;
  // In order: no data, a charset other than UTF-8, a plural rule that does not parse, a text that
  // is not UTF-8, and the same key twice.
  std::vector<std::vector<std::uint8_t>> damaged{
      {},
      BuildMo(Messages{{"", "Content-Type: text/plain; charset=ISO-8859-1\n"}}),
      BuildMo(Messages{{"", "Plural-Forms: nplurals=2; plural=n!=;\n"}}),
      BuildMo(Messages{{"Stopped", "\xff\xfe"}}),
      BuildMo(Messages{{"Stopped", "a"}, {"Stopped", "b"}}),
  };
  auto badMagic = valid;
  badMagic[0] ^= 1;
  damaged.push_back(badMagic);
  auto badRevision = valid;
  // Byte 6 lies in the upper half of the revision word at offset 4, so the revision becomes
  // 0x10000.
  badRevision[6] = 1;
  damaged.push_back(badRevision);
  auto hugeCount = valid;
  // Byte 11 is the top byte of the message count, which grows from 6 to 0x7f000006, far more
  // entries than the data holds.
  hugeCount[11] = 0x7f;
  damaged.push_back(hugeCount);
  auto noNul = valid;
  // The last byte is the NUL that ends the last translation.
  noNul.back() = 'x';
  damaged.push_back(noNul);
  auto offsetOutside = valid;
  // The table of originals starts at 28, and an entry's offset follows its four-byte length. This
  // is the top byte of the first offset, which now points far past the end.
  offsetOutside[28 + 4 + 3] = 0x7f;
  damaged.push_back(offsetOutside);
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    EXPECT_FALSE(Catalogue::Read(damaged[i])) << "case " << i;
  }
  // Cut anywhere, the catalogue is refused, never read past its end.
  for (std::size_t size = 0; size < valid.size(); ++size) {
    EXPECT_FALSE(Catalogue::Read(std::span(valid.data(), size))) << "cut at " << size;
  }
}

}  // namespace
}  // namespace dravik
