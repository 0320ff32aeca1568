#pragma once

#include <cstdint>
#include <vector>

namespace dravik {

// A RIFF WAVE file of 16-bit mono PCM, as bytes.
std::vector<std::uint8_t> EncodeWave(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace dravik
