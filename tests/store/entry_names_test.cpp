// A name in any script in an 8-bit record: its closest form in the record, the name itself
// beside it, and the record's own name wherever the two no longer agree.
#include "store/entry_names.h"

#include <gtest/gtest.h>

#include <string>

#include "store/high_scores.h"

namespace dravik {
namespace {

HighScoreEntry EntryNamed(const std::string& bytes) {
  HighScoreEntry entry;
  std::copy(bytes.begin(), bytes.end(), entry.name.begin());
  return entry;
}

const std::string kLukasz = "\xc5\x81ukasz";
const std::string kLi = "\xe6\x9d\x8e\xe5\xb0\x8f\xe9\xbe\x8d";
const std::string kDe = "\xe0\xa4\xa6\xe0\xa5\x87";  // दे, one character of two code points

struct TypedName {
  std::string typed;
  std::string record;  // the name bytes up to the NUL
  std::string exact;   // kept beside it
};

TEST(EntryNames, TheRecordTakesTheClosestFormAndTheExactNameOnlyWhereItDiffers) {
  const TypedName cases[] = {
      {"Ada", "Ada", ""},
      {"Zo\xc3\xab", "Zo\xeb", ""},
      {kLukasz, "Lukasz", kLukasz},
      {kLi, "???", kLi},
      {std::string(25, 'x'), std::string(19, 'x'), ""},
      {[] {
         std::string name;
         for (int i = 0; i < 25; ++i)
           name += kDe;
         return name;
       }(),
       std::string(19, '?'),
       [] {
         std::string name;
         for (int i = 0; i < 19; ++i)
           name += kDe;
         return name;
       }()},
  };
  for (const TypedName& c : cases) {
    SCOPED_TRACE(c.typed);
    HighScoreEntry entry = EntryNamed("Leftovers of a name");
    const std::string exact = SetEntryName(entry, c.typed);
    EXPECT_EQ(NameText(entry), c.record);
    EXPECT_EQ(exact, c.exact);
    // Only the name and its NUL are written; what stands behind them stays.
    if (c.record.size() < 18) {
      EXPECT_EQ(entry.name[18], 'e');
    }
    // Shown again as typed, to the limit.
    EXPECT_EQ(ShownName(entry, exact), CutName(c.typed));
  }
}

TEST(EntryNames, ACutKeepsWithinTheBytesOfTheStoredValueToo) {
  // A joined emoji of 25 bytes is one character: 19 of them would not fit the value.
  const std::string family =
      "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7\xe2\x80\x8d"
      "\xf0\x9f\x91\xa6";
  std::string typed;
  for (int i = 0; i < 19; ++i)
    typed += family;
  const std::string_view cut = CutName(typed);
  EXPECT_LE(cut.size(), kExactNameSize);
  EXPECT_EQ(cut.size() % family.size(), 0u);
}

struct StoredExact {
  const char* what;
  std::string record;
  std::string exact;
  std::string shown;
};

TEST(EntryNames, AnExactNameIsShownOnlyWhereItStillBelongsToItsRecord) {
  const StoredExact cases[] = {
      {"belongs", "Lukasz", kLukasz, kLukasz},
      {"record edited by a program that keeps no exact name", "Bob", kLukasz, "Bob"},
      {"record edited to another name of the same length", "???", kLukasz, "???"},
      {"not well-formed", "???", "\xe6\x9d\x8e\xe5\xb0\xe9\xbe\x8d", "???"},
      {"a surrogate", "?", "\xed\xa0\x80", "?"},
      {"the record's own name", "Ada", "Ada", "Ada"},
      {"more characters than a name holds", std::string(19, '?'),
       [] {
         std::string name;
         for (int i = 0; i < 20; ++i)
           name += kLi.substr(0, 3);
         return name;
       }(),
       std::string(19, '?')},
      {"none", "Ada", "", "Ada"},
  };
  for (const StoredExact& c : cases) {
    SCOPED_TRACE(c.what);
    const HighScoreEntry entry = EntryNamed(c.record);
    EXPECT_EQ(ShownName(entry, c.exact), c.shown);
    EXPECT_EQ(ExactNameBelongsTo(entry, c.exact), c.shown != c.record);
  }
  EXPECT_EQ(ShownName(EntryNamed("Zo\xeb"), ""), "Zo\xc3\xab");
}

}  // namespace
}  // namespace dravik
