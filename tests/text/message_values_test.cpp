/*
 * Checks two opposite operations on a message with placeholders. FillMessage puts values into it,
 * and MatchMessage recovers the values from a finished text or reports that the text was not made
 * from that message.
 */
#include "shell/text/message_values.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

// Plain placeholders take the values in order, and "%%" uses none up, so the "%s" after it still
// gets "7". "%2$s" picks by position, and "%9$d" stays because there are only two values.
TEST(FillMessage, PutsTheValuesInGettextsForms) {
  const std::vector<std::string> values{"7", "Ada"};
  struct Case {
    const char* message;
    const char* expected;
  } cases[] = {
      {"Score: %d", "Score: 7"},
      {"%d.  %s", "7.  Ada"},
      {"%2$s hat %1$d Punkte", "Ada hat 7 Punkte"},
      {"100%% %s", "100% 7"},
      {"%d %s %s", "7 Ada %s"},  // a placeholder without a value stays as it is
      {"%x %", "%x %"},
      {"%9$d", "%9$d"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillMessage(c.message, values), c.expected) << c.message;
  }
}

TEST(MatchMessage, FindsTheValuesATextWasMadeFrom) {
  using Values = std::vector<std::string>;
  EXPECT_EQ(MatchMessage("Score: %d", "Score: -2147483648"), Values{"-2147483648"});
  EXPECT_EQ(MatchMessage("Version %s", "Version 1.0.0"), Values{"1.0.0"});
  // The name keeps its own double blank, because the message separates the fields by three.
  EXPECT_EQ(MatchMessage("%d.  %s   %d   %s", "2.  Ann  Lee   950   Medium"),
            (Values{"2", "Ann  Lee", "950", "Medium"}));
  // A match without placeholders gives an empty list, which is different from no match.
  EXPECT_EQ(MatchMessage("Last game  (none)", "Last game  (none)"), Values{});
  for (const auto& [message, text] : std::vector<std::pair<const char*, const char*>>{
           {"Score: %d", "Score: "},
           {"Score: %d", "Score: 12x"},
           {"Score: %d", "Status"},
           {"%d.  %s  (no recording)", "1.  Ada   950   Slow"},
       }) {
    EXPECT_FALSE(MatchMessage(message, text)) << message << " / " << text;
  }
}

// The text has no 'b', so no split can fit. Five placeholders can share 5000 letters in more than
// 10^16 ways, so the test ends only if the matcher does not try them all.
TEST(MatchMessage, GivesUpOnATextThatAlmostFitsEveryWay) {
  const std::string text(5000, 'a');
  EXPECT_FALSE(MatchMessage("%s%s%s%s%sb", text));
}

}  // namespace
}  // namespace dravik
