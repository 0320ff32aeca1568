#pragma once

#include <cstdint>
#include <string_view>

namespace dravik {

// CRC-32 as zlib and PNG compute it (polynomial 0xEDB88320, reflected, inverted), so that a
// recording's checksum can be checked with everyday tools.
std::uint32_t Crc32(std::string_view bytes);

}  // namespace dravik
