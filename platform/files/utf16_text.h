#pragma once

#include <string>
#include <string_view>

namespace dravik {

// The text of UTF-16LE bytes (without their byte order mark) as UTF-8. A half of a surrogate
// pair that stands alone becomes U+FFFD, and an odd last byte is dropped, so any bytes at
// all give text.
std::string Utf16LeToUtf8(std::string_view bytes);

}  // namespace dravik
