#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/text/system_reasons.h"
#include "shell/text/texts.h"

namespace dravik {

// The messages of the texts the program puts together from parts (a score, a name, the
// version, what is wrong with a recording), as gettext writes them. A platform that shows such
// a text in another language finds the message it was made with and shows that message's
// translation, filled with the same parts.
struct ComposedText {
  std::string_view message;
  // The English plural form, for a message whose words follow one of its numbers (part
  // countPart): the English text reads as either form, and a language shows the form that
  // fits the number.
  std::string_view plural = {};
  unsigned textParts = 0;  // bit i set: part i is itself a text of the program (a speed)
  std::size_t countPart = 0;
  // Bit i set: part i is the system's words for why something failed, said in the language
  // where the platform recognises them as a reason it maps.
  unsigned reasonParts = 0;
  // The message says nothing but its parts: a text is read by it only where its reason is
  // recognised.
  bool onlyWithAKnownReason = false;
  // Bit i set: part i says, after a file's name, what is wrong with the file of part i - 1;
  // it is said in the language as the text the two make ("/s/a.ini belongs to another user").
  unsigned clauseParts = 0;
};
std::span<const ComposedText> ComposedTextMessages();

// A text put together from parts, in the language of `texts` (UTF-8): its message's
// translation filled with the same parts, each part that is a text of the program translated
// too and the others (names, numbers) as `asUtf8` reads them from the program's code page.
// The system's words for why something failed are said in the language where `reasonOf`
// recognises them, and otherwise as `asUtf8` reads them.
// Null when no message makes the text, or its message has no translation.
std::optional<std::string> TranslateComposed(
    const Texts& texts, std::string_view english,
    const std::function<std::string(std::string_view)>& asUtf8,
    const SystemReasonOf& reasonOf = {});

// A text put together from parts that is UTF-8 already, for it holds a player's name in any
// script or a file's name with any letters: in the language of `texts` as TranslateComposed
// shows it, the name as it stands, and in English (or without a message that makes it) the
// text itself.
std::string ShowComposedUtf8(const Texts& texts, std::string_view utf8,
                             const SystemReasonOf& reasonOf = {});

// A report of the files or the registry that names files with any letters, UTF-8 already:
// outside English the whole sentence's translation where the catalogue has it as one text,
// and otherwise as ShowComposedUtf8 shows it, the system's reason recognised by `reasonOf`.
std::string ShowReportUtf8(const Texts& texts, std::string_view utf8,
                           const SystemReasonOf& reasonOf);

// A message of the files or the registry (beginning in lower case, such as why a save failed)
// as a sentence of its own, as a box shows it: a capital first, a full stop at its end.
std::string SentenceOf(std::string_view message);

}  // namespace dravik
