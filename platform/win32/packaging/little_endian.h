#pragma once

// The little-endian integers of Windows' picture files (.ico, .bmp), appended to a file's bytes.

#include <cstdint>
#include <string>

namespace dravik::packaging {

inline void Put16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>(value >> 8));
}

inline void Put32(std::string& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value & 0xffff));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace dravik::packaging
