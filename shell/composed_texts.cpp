#include "shell/composed_texts.h"

#include <array>

#include "ports/marked_text.h"
#include "shell/text/message_values.h"

namespace dravik {
namespace {

// The most particular first: a text is read by the first message that fits it.
constexpr std::array<ComposedText, 7> kMessages{{
    // TRANSLATORS: the score pane, as the game goes on.
    {SHOWN_TEXT("Score: %d")},
    // TRANSLATORS: in About; %s is the program's version, such as 1.0.0.
    {SHOWN_TEXT("Version %s")},
    // TRANSLATORS: a row of the high-score table in Watch a Game: its place, the name, the
    // score and the speed (Slow, Medium or Fast). The blanks set the parts apart.
    {SHOWN_TEXT("%d.  %s   %d   %s"), 1u << 3},
    // TRANSLATORS: a row of the table whose game was not recorded: its place and the name.
    {SHOWN_TEXT("%d.  %s  (no recording)")},
    // TRANSLATORS: a row whose recording, played again, does not end with its score.
    {SHOWN_TEXT("%d.  %s  (recording does not match)")},
    // TRANSLATORS: the last game played, in Watch a Game: its score and its speed.
    {SHOWN_TEXT("Last game   %d   %s"), 1u << 1},
    {SHOWN_TEXT("Last game  (recording does not match)")},
}};

}  // namespace

std::span<const ComposedText> ComposedTextMessages() {
  return kMessages;
}

std::optional<std::string> TranslateComposed(
    const Texts& texts, std::string_view english,
    const std::function<std::string(std::string_view)>& asUtf8) {
  for (const auto& [message, textParts] : ComposedTextMessages()) {
    auto parts = MatchMessage(message, english);
    if (!parts) {
      continue;
    }
    const auto translated = texts.Translate(message);
    if (!translated) {
      return std::nullopt;
    }
    for (std::size_t i = 0; i < parts->size(); ++i) {
      std::string& part = (*parts)[i];
      const auto partTranslated = (textParts >> i & 1u) != 0 ? texts.Translate(part) : std::nullopt;
      part = partTranslated ? *partTranslated : asUtf8(part);
    }
    return FillMessage(*translated, *parts);
  }
  return std::nullopt;
}

}  // namespace dravik
