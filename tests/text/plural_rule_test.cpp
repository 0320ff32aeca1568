/*
 * Checks the small expression language in which a catalogue says which plural form a number takes.
 * Expressions are parsed into a rule, and the rule is evaluated for chosen numbers. Malformed ones
 * must be refused at parsing. ParsePluralForms is tested on top of that with the complete header
 * setting, which adds the number of forms.
 */
#include "shell/text/plural_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dravik {
namespace {

// Each pair holds a number and the index of the form expected for it.
struct RuleCase {
  const char* expression;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> formOfNumber;
};

// The rules of the shipped languages' families, as their PO headers write them.
const RuleCase kRules[] = {
    {"n != 1", {{0, 1}, {1, 0}, {2, 1}, {101, 1}}},
    {"n > 1", {{0, 0}, {1, 0}, {2, 1}}},
    {"0", {{0, 0}, {1, 0}, {7, 0}}},
    {"(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2", {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {0, 2}}},
    {"n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2",
     {{1, 0}, {2, 1}, {12, 2}, {22, 1}, {25, 2}, {112, 2}}},
    {"n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2",
     {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}, {5, 2}}},
    {"n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5",
     {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {11, 4}, {100, 5}, {102, 5}}},
    {"(n == 1) ? 0 : ((n == 2) ? 1 : ((n > 10 && n % 10 == 0) ? 2 : 3))",
     {{1, 0}, {2, 1}, {20, 2}, {10, 3}, {5, 3}}},
    {"!(n - 1)", {{1, 1}, {0, 0}, {2, 0}}},
    {"n / 0 + n % 0", {{5, 0}}},
    {"2 * 3 + 4 - 10 / 5", {{0, 8}}},
};

// The numbers sit at the edges of the rules: 112 ends in 2, but 112 % 100 is 12, so it takes form
// 2 where 22 takes form 1. The last rows test the arithmetic: dividing by zero gives 0 instead of
// failing, and 2 * 3 + 4 - 10 / 5 is 6 + 4 - 2 = 8.
TEST(PluralRule, EvaluatesTheRulesOfEveryLanguageFamily) {
  for (const RuleCase& c : kRules) {
    const auto rule = PluralRule::Parse(c.expression);
    ASSERT_TRUE(rule) << c.expression;
    for (const auto& [n, form] : c.formOfNumber) {
      EXPECT_EQ(rule->Evaluate(n), form) << c.expression << " at n = " << n;
    }
  }
}

TEST(PluralRule, RefusesWhatIsNotAnExpressionOverN) {
  // Well formed, but nested 200 deep, and refused for its depth.
  const std::string deep = std::string(200, '(') + "n" + std::string(200, ')');
  // The list holds plain C strings, so the long one is passed by its pointer, and each becomes a
  // std::string in the loop.
  for (const std::string text :
       {"", "n ==", "n = 1", "m != 1", "(n != 1", "n != 1)", "n ? 1", "n ? 1 :", "system(1)",
        "n != 1; n", "n & 1", "n | 1", "99999999999999999999999", "1 2", deep.c_str()}) {
    EXPECT_FALSE(PluralRule::Parse(text)) << text;
  }
}

TEST(PluralForms, ReadsTheHeaderSettings) {
  const auto polish = ParsePluralForms(
      " nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);");
  ASSERT_TRUE(polish);
  EXPECT_EQ(polish->count, 3u);
  EXPECT_EQ(polish->rule.Evaluate(3), 1u);
  // In order: no forms at all, 17 forms, no count, no rule, a count that is not a number, and a
  // rule that breaks off.
  for (const char* bad : {"nplurals=0; plural=0;", "nplurals=17; plural=0;", "plural=n!=1;",
                          "nplurals=2;", "nplurals=x; plural=n;", "nplurals=2; plural=n+;"}) {
    EXPECT_FALSE(ParsePluralForms(bad)) << bad;
  }
}

// A rule that was not parsed from anything gives form 0 for 1 and form 1 for other numbers, 0
// included.
TEST(PluralRule, EnglishRuleIsTheDefault) {
  const PluralRule english;
  EXPECT_EQ(english.Evaluate(1), 0u);
  EXPECT_EQ(english.Evaluate(0), 1u);
  EXPECT_EQ(english.Evaluate(2), 1u);
}

}  // namespace
}  // namespace dravik
