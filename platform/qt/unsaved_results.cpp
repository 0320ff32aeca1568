/*
 * Makes a sentence of a failure message, with a capital and a full stop, then has that finished
 * English sentence translated for other languages.
 */
#include "platform/qt/unsaved_results.h"

#include "platform/posix/system_words.h"
#include "shell/composed_texts.h"

namespace dravik {

QString UnsavedResultsText(const std::string& message, const Texts& texts) {
  QString text = QString::fromUtf8(message);
  // An empty message has no first character to raise and becomes just ".".
  if (!text.isEmpty()) {
    text[0] = text[0].toUpper();
  }
  text += QLatin1Char('.');
  if (texts.IsEnglish()) {
    return text;
  }
  const auto translated = TranslateComposed(
      texts, text.toStdString(), [](std::string_view part) { return std::string(part); },
      ReasonOfSystemWords);
  // A sentence that finds no translation is shown in English.
  return translated ? QString::fromUtf8(*translated) : text;
}

}  // namespace dravik
