/*
 * Checks how the program settles on a language, in three tables that follow the path of the data.
 * The environment's variables give an ordered list of preferences, a platform's tag is reduced to
 * a language with an optional region, and the list is matched against the shipped languages.
 * English is the result when nothing matches.
 */
#include "shell/text/language_choice.h"

#include <gtest/gtest.h>

#include <map>

namespace dravik {
namespace {

// The encoding, the modifier after '@' and a script such as Hans are dropped, while a region of
// two letters or three digits stays. "C" and "POSIX" both become "C", and a tag that does not
// start with a language gives "".
TEST(NormaliseLanguageTag, ReadsEveryPlatformsForm) {
  const std::pair<const char*, const char*> cases[] = {
      {"pt-BR", "pt_BR"},
      {"pt_BR.UTF-8", "pt_BR"},
      {"de_DE@euro", "de_DE"},
      {"zh-Hans-CN", "zh_CN"},
      {"es-419", "es_419"},
      {"FR", "fr"},
      {"C", "C"},
      {"POSIX", "C"},
      {"C.UTF-8", "C"},
      {"", ""},
      {"x", ""},
      {"d3", ""},
      {"sr_RS@latin", "sr_RS"},
      {"qps-ploc", "qps"},
  };
  for (const auto& [tag, code] : cases) {
    EXPECT_EQ(NormaliseLanguageTag(tag), code) << tag;
  }
}

// The first preference that leads to a shipped language wins. "de_AT" drops its region to reach
// "de", and "C" counts as English, so the "de" after it is not reached.
TEST(ChooseLanguage, FallsBackByRegionThenLanguageThenEnglish) {
  const std::string_view shipped[] = {"en", "de", "pt_BR", "zh_CN", "fr"};
  using Preferred = std::vector<std::string>;
  const std::pair<Preferred, const char*> cases[] = {
      {{"pt_BR"}, "pt_BR"},
      {{"pt"}, "pt_BR"},  // a language alone takes its shipped region
      {{"pt_PT"}, "en"},  // but another region is not that region
      {{"de_AT"}, "de"},
      {{"fr-CA", "de"}, "fr"},
      {{"xx", "nl", "de"}, "de"},  // in the player's order, passing the unshipped
      {{"en_GB", "de"}, "en"},
      {{"C", "de"}, "en"},
      {{}, "en"},
      {{"tlh"}, "en"},
  };
  for (const auto& [preferred, chosen] : cases) {
    EXPECT_EQ(ChooseLanguage(preferred, shipped), chosen) << ::testing::PrintToString(preferred);
  }
}

// LC_ALL goes before LC_MESSAGES, which goes before LANG, and an empty variable counts as unset.
// From "pt_BR:pt::x" the empty part and the "x" are dropped, and the locale's own "de_DE" follows
// the list.
TEST(PreferredLanguagesFromEnvironment, FollowsGettextsOrder) {
  using Environment = std::map<std::string, std::string>;
  using Preferred = std::vector<std::string>;
  const std::pair<Environment, Preferred> cases[] = {
      {{{"LANG", "de_DE.UTF-8"}}, {"de_DE"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, {"fr_FR"}},
      {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "es_ES"}}, {"es_ES"}},
      {{{"LANG", "de_DE"}, {"LANGUAGE", "pt_BR:pt::x"}}, {"pt_BR", "pt", "de_DE"}},
      // LANGUAGE counts only beside a locale other than C.
      {{{"LANG", "C"}, {"LANGUAGE", "de"}}, {"C"}},
      {{{"LANGUAGE", "de"}}, {"C"}},
      {{{"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, {"ja_JP"}},
  };
  for (const auto& [variables, preferred] : cases) {
    // A plain reference, since a lambda cannot capture a structured binding before C++20.
    const Environment& environment = variables;
    // The pointer handed out belongs to the map's own string, so it stays valid for the whole
    // call.
    const auto lookUp = [&environment](const char* name) -> const char* {
      const auto found = environment.find(name);
      return found == environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(PreferredLanguagesFromEnvironment(lookUp), preferred)
        << ::testing::PrintToString(environment);
  }
}

}  // namespace
}  // namespace dravik
