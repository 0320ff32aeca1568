#pragma once

#include <cstdint>

#include "game/world.h"
#include "replay/recording.h"

namespace dravik {

// The four held flags of one tick as a nibble: right, left, down, up from the lowest bit.
inline constexpr std::uint8_t kRightBit = 1;
inline constexpr std::uint8_t kLeftBit = 2;
inline constexpr std::uint8_t kDownBit = 4;
inline constexpr std::uint8_t kUpBit = 8;

std::uint8_t HeldArrows(const GameWorld& world);
void SetHeldArrows(GameWorld& world, std::uint8_t arrows);

// The arrows of tick `index` (from 0) of the recording.
inline std::uint8_t ArrowsOfTick(const Recording& recording, std::uint32_t index) {
  const std::uint8_t pair = recording.ticks[index / 2];
  return static_cast<std::uint8_t>(index % 2 == 0 ? pair & 0x0f : pair >> 4);
}

}  // namespace dravik
