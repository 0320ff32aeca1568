#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/text/system_reasons.h"

namespace dravik {

// The reason an errno stands for, where the program has words of its own for it.
std::optional<SystemReason> ReasonOfErrno(int error);

// The system's words for an errno, as the files' messages carry them to a box: for a code the
// program maps, the C library's English words whatever the locale, which a box recognises
// (below) and says in the player's language; for any other, strerror's words.
std::string SystemWords(int error);

// The reason whose words SystemWords wrote; none for the words of a code not mapped.
std::optional<SystemReason> ReasonOfSystemWords(std::string_view words);

}  // namespace dravik
