#pragma once

#include <cstdint>
#include <vector>

namespace dravik {

// The sound that answers a cue whose file cannot be found: a short soft two-tone beep of the
// program's own, as a complete WAV file in memory (16-bit mono, 22050 Hz, 0.15 s).
std::vector<std::uint8_t> MakeDefaultSoundWave();

}  // namespace dravik
