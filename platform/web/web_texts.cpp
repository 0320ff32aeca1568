/*
 * Picks how an English text reaches the page: re-encoded, translated whole, or translated by its
 * parts, each tried when the one before does not apply.
 */
#include "platform/web/web_texts.h"

#include "platform/posix/system_words.h"
#include "shell/composed_texts.h"
#include "shell/text/windows_1252.h"

namespace dravik {

std::string WebTexts::Show(std::string_view context, std::string_view english) const {
  if (texts_.IsEnglish() || english.empty()) {
    return Windows1252ToUtf8(english);
  }
  if (const auto translated = texts_.Translate(context, english)) {
    return *translated;
  }
  return ShowComposed(english);
}

// The text is UTF-8 already, so it skips Windows1252ToUtf8: a second encoding would garble every
// letter outside ASCII.
std::string WebTexts::ShowWithName(std::string_view utf8) const {
  return ShowComposedUtf8(texts_, utf8);
}

std::string WebTexts::ShowReport(std::string_view utf8) const {
  return ShowReportUtf8(texts_, utf8, ReasonOfSystemWords);
}

// The parts that are not texts of the program (names, numbers) as they stand.
std::string WebTexts::ShowComposed(std::string_view english) const {
  return TranslateComposed(texts_, english, Windows1252ToUtf8, ReasonOfSystemWords)
      .value_or(Windows1252ToUtf8(english));
}

}  // namespace dravik
