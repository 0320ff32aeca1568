#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "shell/text/system_reasons.h"

namespace dravik {

// The reason a Windows error code stands for, where the program has words of its own for it.
std::optional<SystemReason> ReasonOfWindowsError(DWORD error);

// The system's own words for an error code (FormatMessageW), in UTF-8 and without the closing
// full stop; "error N" where the system has none. A code the program maps is said in English
// where the system has its English words, so that a box in English reads English whatever
// the system's language; a box in another language recognises the words (below) and says its
// own. Any other code is said in the system's language.
std::string SystemMessage(DWORD error);

// The reason whose words SystemMessage, or the C library in English, wrote; none for the words
// of a code not mapped.
std::optional<SystemReason> ReasonOfSystemWords(std::string_view words);

}  // namespace dravik
