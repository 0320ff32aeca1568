#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dravik {

struct GeneratedFile {
  std::string name;  // bare file name, as the program asks for it
  std::vector<std::uint8_t> bytes;
};

// The cues are levelled to the same RMS over their loudest 50 ms, so that a crash, a pop and a
// swish sound about equally loud; that leaves each peak below -1 dBFS.
inline constexpr double kCueRms = 0.28;
inline constexpr std::size_t kCueLoudnessWindow = 1102;  // 50 ms at 22050 Hz

// Boom.wav, Pop.wav, Swish.wav and dravik2.mid, exactly as committed in resources/sounds.
std::vector<GeneratedFile> MakeSoundFiles();

}  // namespace dravik
