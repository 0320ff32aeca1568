/*
 * Turns English into a QString by trying plain decoding, then a translation of the whole text,
 * then one put together from parts. The UTF-8 entries go straight to the composing functions,
 * since reading their bytes as the code page would garble names.
 */
#include "platform/qt/shown_texts.h"

#include "platform/posix/system_words.h"
#include "platform/qt/text_codec.h"
#include "shell/composed_texts.h"

namespace dravik {

const ShownTexts& ShownTexts::English() {
  static const ShownTexts english;
  return english;
}

QString ShownTexts::Show(std::string_view context, std::string_view english) const {
  if (texts_.IsEnglish() || english.empty()) {
    return DecodeText(english);
  }
  if (const auto translated = texts_.Translate(context, english)) {
    return QString::fromUtf8(*translated);
  }
  return ShowComposed(english);
}

QString ShownTexts::ShowWithName(std::string_view utf8) const {
  return QString::fromStdString(ShowComposedUtf8(texts_, utf8));
}

QString ShownTexts::ShowReport(std::string_view utf8) const {
  return QString::fromStdString(ShowReportUtf8(texts_, utf8, ReasonOfSystemWords));
}

// Parts are converted to UTF-8 to match the translated message around them: a name's byte 0xe9
// becomes 0xc3 0xa9.
QString ShownTexts::ShowComposed(std::string_view english) const {
  // The parts that are not texts of the program (names, numbers) as they stand, read from the
  // program's code page.
  const auto composed = TranslateComposed(
      texts_, english, [](std::string_view part) { return DecodeText(part).toStdString(); },
      ReasonOfSystemWords);
  return composed ? QString::fromUtf8(*composed) : DecodeText(english);
}

}  // namespace dravik
