#pragma once

#include <span>
#include <string_view>

namespace dravik {

// The messages of the texts the program puts together from parts (a score, a name, the
// version), as gettext writes them. A platform that shows such a text in another language
// finds the message it was made with and shows that message's translation, filled with the
// same parts.
struct ComposedText {
  std::string_view message;
  unsigned textParts = 0;  // bit i set: part i is itself a text of the program (a speed)
};
std::span<const ComposedText> ComposedTextMessages();

}  // namespace dravik
