#pragma once

#include <span>
#include <string_view>

namespace dravik {

// The messages of the texts the program puts together from parts (a score, a name, the
// version), as gettext writes them. A platform that shows such a text in another language
// finds the message it was made with and shows that message's translation, filled with the
// same parts.
std::span<const std::string_view> ComposedTextMessages();

}  // namespace dravik
