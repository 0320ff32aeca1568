#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace dravik {

inline constexpr std::string_view kEnglish = "en";
// The test language (see pseudo_language.h), a code of the range ISO 639 leaves for local use.
inline constexpr std::string_view kPseudoLanguage = "qps";

struct LanguageName {
  std::string_view code;
  std::string_view ownName;  // as its speakers write it, for the Language menu
  bool rightToLeft = false;
};

// Every language the program knows the name of; a catalogue in po/ needs its row here.
std::span<const LanguageName> KnownLanguages();
const LanguageName* FindLanguage(std::string_view code);

// English and every language with a compiled catalogue, in the order of the Language menu
// (English first, then as po/LINGUAS lists them). The test language is not among them.
std::vector<LanguageName> ShippedLanguages();
// What a player's preferences can choose from: the shipped languages and the test language.
std::vector<std::string_view> ChoosableLanguageCodes();

}  // namespace dravik
