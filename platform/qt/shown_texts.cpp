#include "platform/qt/shown_texts.h"

#include "platform/qt/text_codec.h"
#include "shell/composed_texts.h"
#include "shell/text/message_values.h"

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

QString ShownTexts::ShowComposed(std::string_view english) const {
  for (const auto& [message, textParts] : ComposedTextMessages()) {
    auto parts = MatchMessage(message, english);
    if (!parts) {
      continue;
    }
    const auto translated = texts_.Translate(message);
    if (!translated) {
      break;
    }
    // A part that is a text of the program (a speed's name) is shown translated too; the
    // others (names, numbers) as they stand, read from the program's code page.
    for (std::size_t i = 0; i < parts->size(); ++i) {
      std::string& part = (*parts)[i];
      const auto partTranslated =
          (textParts >> i & 1u) != 0 ? texts_.Translate(part) : std::nullopt;
      part = partTranslated ? *partTranslated : DecodeText(part).toStdString();
    }
    return QString::fromUtf8(FillMessage(*translated, *parts));
  }
  return DecodeText(english);
}

}  // namespace dravik
