/*
 * Brings locale names of differing spellings to one form and picks the shipped language that best
 * fits an ordered list of preferences. PreferredLanguagesFromEnvironment builds such a list from
 * already normalised codes, and ChooseLanguage normalises each entry again, so it takes raw system
 * tags as well. Letters are tested and converted by ASCII range alone, which keeps the results
 * independent of the C locale in force.
 */
#include "shell/text/language_choice.h"

#include <algorithm>

namespace dravik {
namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Empty text fails here, although std::all_of by itself would accept it.
bool AllOf(std::string_view text, bool (*test)(char)) {
  return !text.empty() && std::all_of(text.begin(), text.end(), test);
}

// Without an underscore, find gives npos and the whole code is returned. The result is a view into
// the caller's string, so it must not outlive it.
std::string_view LanguageOf(std::string_view code) {
  return code.substr(0, code.find('_'));
}

}  // namespace

std::string NormaliseLanguageTag(std::string_view tag) {
  tag = tag.substr(0, tag.find_first_of(".@"));
  if (tag == "C" || tag == "POSIX") {
    return "C";
  }
  std::vector<std::string_view> subtags;
  std::size_t start = 0;
  // "<=" gives even an empty tag one (empty) subtag, so front() below is valid. For "pt-BR" the
  // subtags are "pt" and "BR"; start then becomes 6, past the size of 5, and the loop ends.
  while (start <= tag.size()) {
    const std::size_t end = std::min(tag.find_first_of("-_", start), tag.size());
    subtags.push_back(tag.substr(start, end - start));
    start = end + 1;
  }
  const std::string_view language = subtags.front();
  if (language.size() < 2 || language.size() > 3 || !AllOf(language, IsAsciiLetter)) {
    return {};
  }
  std::string code;
  std::transform(language.begin(), language.end(), std::back_inserter(code), Lower);
  // The region is the first two-letter or three-digit subtag; a script (four letters) or a
  // variant is passed over.
  for (std::size_t i = 1; i < subtags.size(); ++i) {
    const std::string_view subtag = subtags[i];
    // In "zh-Hans-CN", "Hans" fails both tests and "CN" gives "zh_CN"; "es-419" gives "es_419".
    if ((subtag.size() == 2 && AllOf(subtag, IsAsciiLetter)) ||
        (subtag.size() == 3 && AllOf(subtag, IsAsciiDigit))) {
      code.push_back('_');
      std::transform(subtag.begin(), subtag.end(), std::back_inserter(code), Upper);
      break;
    }
  }
  return code;
}

std::vector<std::string> PreferredLanguagesFromEnvironment(
    const std::function<const char*(const char*)>& lookUp) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = lookUp(name);
    // A variable set to nothing counts as unset, so the search goes on to the next name.
    if (value != nullptr && *value != '\0') {
      locale = value;
      break;
    }
  }
  const std::string normalised = NormaliseLanguageTag(locale);
  // A locale that is set but unreadable also normalises to an empty string, yet it does not stop
  // here: LANGUAGE is still read for it.
  if (locale.empty() || normalised == "C") {
    return {"C"};
  }
  std::vector<std::string> preferred;
  if (const char* list = lookUp("LANGUAGE"); list != nullptr) {
    std::string_view rest = list;
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::string code = NormaliseLanguageTag(rest.substr(0, colon));
      if (!code.empty()) {
        preferred.push_back(code);
      }
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  if (!normalised.empty()) {
    preferred.push_back(normalised);
  }
  return preferred;
}

std::string ChooseLanguage(std::span<const std::string> preferred,
                           std::span<const std::string_view> shipped) {
  const auto isShipped = [&](std::string_view code) {
    return std::find(shipped.begin(), shipped.end(), code) != shipped.end();
  };
  for (const std::string& tag : preferred) {
    const std::string code = NormaliseLanguageTag(tag);
    const std::string_view language = LanguageOf(code);
    // English ends the search at its place in the list, so "en_GB" before "de" gives "en" even
    // when "de" is shipped.
    if (code == "C" || language == "en") {
      return "en";
    }
    if (code.empty()) {
      continue;
    }
    if (isShipped(code)) {
      return code;
    }
    if (isShipped(language)) {
      return std::string(language);
    }
    // Only a preference without a region gets this far match: "pt" may take "pt_BR", but "pt_PT"
    // does not. Among several regions the first in shipped order wins.
    if (language == code) {
      const auto withRegion = std::find_if(shipped.begin(), shipped.end(), [&](std::string_view s) {
        return LanguageOf(s) == language;
      });
      if (withRegion != shipped.end()) {
        return std::string(*withRegion);
      }
    }
  }
  return "en";
}

}  // namespace dravik
