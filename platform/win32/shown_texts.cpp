/*
 * Looks a text up whole, then as one composed of parts, and otherwise keeps it as given, widening
 * each outcome from its own encoding.
 */
#include "platform/win32/shown_texts.h"

#include "platform/win32/files/system_words.h"
#include "platform/win32/win32_text.h"
#include "shell/composed_texts.h"

namespace dravik {

const ShownTexts& ShownTexts::English() {
  // Built on the first call and kept until exit, so callers may hold the reference.
  static const ShownTexts english;
  return english;
}

std::wstring ShownTexts::Show(std::string_view context, std::string_view english) const {
  if (texts_.IsEnglish() || english.empty()) {
    return WideFromProgramText(english);
  }
  if (const auto translated = texts_.Translate(context, english)) {
    return WideFromUtf8(*translated);
  }
  // Parts come in the program's code page; the callback makes them UTF-8, since the composed
  // result is widened as UTF-8.
  const auto composed = TranslateComposed(
      texts_, english,
      [](std::string_view part) { return Utf8FromWide(WideFromProgramText(part)); },
      ReasonOfSystemWords);
  return composed ? WideFromUtf8(*composed) : WideFromProgramText(english);
}

std::wstring ShownTexts::ShowWithName(std::string_view utf8) const {
  return WideFromUtf8(ShowComposedUtf8(texts_, utf8));
}

std::wstring ShownTexts::ShowReport(std::string_view utf8) const {
  return WideFromUtf8(ShowReportUtf8(texts_, utf8, ReasonOfSystemWords));
}

}  // namespace dravik
