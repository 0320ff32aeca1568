#include "platform/sdl/default_sound.h"

#include <cmath>
#include <numbers>

namespace dravik {
namespace {

constexpr int kRate = 22050;
constexpr int kFrames = kRate * 15 / 100;

void AppendLittle(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

void AppendTag(std::vector<std::uint8_t>& bytes, const char (&tag)[5]) {
  bytes.insert(bytes.end(), tag, tag + 4);
}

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
  constexpr auto kDataSize = static_cast<std::uint32_t>(kFrames * 2);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(44 + kDataSize);
  AppendTag(bytes, "RIFF");
  AppendLittle(bytes, 36 + kDataSize, 4);
  AppendTag(bytes, "WAVE");
  AppendTag(bytes, "fmt ");
  AppendLittle(bytes, 16, 4);
  AppendLittle(bytes, 1, 2);  // PCM
  AppendLittle(bytes, 1, 2);  // mono
  AppendLittle(bytes, kRate, 4);
  AppendLittle(bytes, kRate * 2, 4);
  AppendLittle(bytes, 2, 2);
  AppendLittle(bytes, 16, 2);
  AppendTag(bytes, "data");
  AppendLittle(bytes, kDataSize, 4);
  for (int frame = 0; frame < kFrames; ++frame) {
    const auto sample = static_cast<std::int16_t>(std::lround(BeepAt(frame) * 32767.0));
    AppendLittle(bytes, static_cast<std::uint16_t>(sample), 2);
  }
  return bytes;
}

}  // namespace dravik
