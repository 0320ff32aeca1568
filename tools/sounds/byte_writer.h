/*
 * Appends text and integers to a growing byte vector, integers in a fixed width and byte order
 * whatever the host's own.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace dravik {

inline void AppendText(std::vector<std::uint8_t>& bytes, std::string_view text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}

inline void AppendLittle(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

// Highest byte first: value 6 in size 4 gives 00 00 00 06.
inline void AppendBig(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
  for (int i = size - 1; i >= 0; --i) {
    bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

}  // namespace dravik
