#pragma once

#include <cstring>

#include "replay/crc32.h"
#include "replay/recording.h"
#include "replay/recording_format.h"

namespace dravik {

// A recording of `ticks` ticks whose arrows walk through all sixteen combinations.
inline Recording SampleRecording(std::uint32_t ticks, GameEnd end = GameEnd::Crash) {
  Recording recording;
  recording.randomState = 0x0123456789abcdefULL;
  recording.speed = 7;
  recording.facing = 3;
  recording.end = end;
  recording.score = static_cast<std::int32_t>(ticks);
  recording.playedAt = 1'800'000'000;
  recording.programVersion = "1.0.0";
  std::strcpy(recording.name.data(), "Ada");
  recording.tickCount = ticks;
  recording.ticks.assign((ticks + 1) / 2, 0);
  for (std::uint32_t i = 0; i < ticks; ++i) {
    const auto arrows = static_cast<std::uint8_t>(i % 16);
    recording.ticks[i / 2] =
        static_cast<std::uint8_t>(recording.ticks[i / 2] | (i % 2 == 0 ? arrows : arrows << 4));
  }
  return recording;
}

// Puts a fresh checksum on bytes that were changed on purpose, as a forger would.
inline void Rechecksum(std::string& bytes) {
  const std::uint32_t sum = Crc32(std::string_view(bytes).substr(0, bytes.size() - 4));
  for (int i = 0; i < 4; ++i) {
    bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<char>(sum >> (8 * i));
  }
}

}  // namespace dravik
