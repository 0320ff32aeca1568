/*
 * Appends text and integers to the end of a byte vector, the integers in either byte order.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace dravik {

// Byte by byte: GCC 12 at -O3 warns wrongly about vector::insert of a range here.
template <typename Iterator>
void AppendRange(std::vector<std::uint8_t>& bytes, Iterator first, Iterator last) {
  for (; first != last; ++first) {
    bytes.push_back(static_cast<std::uint8_t>(*first));
  }
}

inline void AppendText(std::vector<std::uint8_t>& bytes, std::string_view text) {
  AppendRange(bytes, text.begin(), text.end());
}

// Lowest byte first: 0x1234 with size 2 gives 34 12. Size must not exceed 4, since shifting a
// 32-bit value by 32 or more is undefined.
inline void AppendLittle(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

// The same bytes from the top down: 12 34.
inline void AppendBig(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
  for (int i = size - 1; i >= 0; --i) {
    bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

}  // namespace dravik
