/*
 * Checks the artificial test language, which turns English into longer, accented text in brackets
 * so that cut or untranslated texts show up on screen. The parts a program depends on, such as
 * placeholders and access letters, must come through unchanged.
 */
#include "shell/text/pseudo_language.h"

#include <gtest/gtest.h>

#include "shell/text/utf8.h"

namespace dravik {
namespace {

TEST(PseudoTranslate, LengthensAccentsAndBracketsEachPart) {
  for (const char* english : {"OK", "Stopped", "Are you sure you want to\nclear the High Scores",
                              "Congratulations, You Have A High Score!"}) {
    const std::string pseudo = PseudoTranslate(english);
    EXPECT_TRUE(IsValidUtf8(pseudo));
    EXPECT_EQ(pseudo.front(), '[') << pseudo;
    EXPECT_EQ(pseudo.back(), ']') << pseudo;
    // The brackets aside, at least 140 % of the English.
    const std::size_t english_length = CountCharacters(english);
    // Both sides are scaled to stay in whole numbers. "Stopped" has 7 characters, so 98 must be
    // reached, which takes 10 characters between the brackets.
    EXPECT_GE((CountCharacters(pseudo) - 2) * 10, english_length * 14) << pseudo;
    // None of these letters may survive without an accent. The samples hold no "%s", whose s would
    // be kept and found here.
    EXPECT_EQ(pseudo.find_first_of("acegikmoqsuwyACEGIKMOQSUWY"), std::string::npos) << pseudo;
  }
  EXPECT_EQ(PseudoTranslate("Stop"), "[Šţóþ !]");
}

TEST(PseudoTranslate, KeepsAccessLettersPlaceholdersAndTheShortcutApart) {
  // The x after '&' stays plain, and the parts on either side of the tab get brackets of their
  // own.
  EXPECT_EQ(PseudoTranslate("E&xit\tF4"), "[É&xíţ !]\t[Ƒ4 !]");
  const std::string score = PseudoTranslate("Score: %d of %2$s, 100%%");
  EXPECT_NE(score.find("%d"), std::string::npos) << score;
  EXPECT_NE(score.find("%2$s"), std::string::npos) << score;
  EXPECT_NE(score.find("100%%"), std::string::npos) << score;
  EXPECT_NE(PseudoTranslate("a\nb").find('\n'), std::string::npos);
  EXPECT_EQ(PseudoTranslate(""), "");
}

}  // namespace
}  // namespace dravik
