#include "platform/sdl/default_sound.h"

#include <cmath>
#include <numbers>

#include "platform/sdl/wave_file.h"

namespace dravik {
namespace {

constexpr int kRate = 22050;
constexpr int kFrames = kRate * 15 / 100;

double BeepAt(int frame) {
  const double t = static_cast<double>(frame) / kRate;
  // A falling step from 880 Hz to 660 Hz half way, under a raised-cosine envelope that starts
  // and ends at rest, so it never clicks.
  const double pitch = frame < kFrames / 2 ? 880.0 : 660.0;
  const double envelope = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * frame / kFrames);
  return 0.3 * envelope * std::sin(2.0 * std::numbers::pi * pitch * t);
}

}  // namespace

std::vector<std::uint8_t> MakeDefaultSoundWave() {
  std::vector<std::int16_t> samples(kFrames);
  for (int frame = 0; frame < kFrames; ++frame) {
    samples[static_cast<std::size_t>(frame)] =
        static_cast<std::int16_t>(std::lround(BeepAt(frame) * 32767.0));
  }
  return EncodeWave(samples, kRate);
}

}  // namespace dravik
