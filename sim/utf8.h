#pragma once

#include <cstddef>
#include <string_view>

namespace dravik {

// How many bytes the well-formed UTF-8 sequence at the start of text has; 0 when it is not
// one (a stray continuation byte, an overlong form, a surrogate, a cut sequence).
std::size_t Utf8SequenceLength(std::string_view text);

}  // namespace dravik
