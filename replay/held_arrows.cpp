/*
 * Packs the world's four held flags into a nibble and unpacks them again.
 */
#include "replay/held_arrows.h"

namespace dravik {

std::uint8_t HeldArrows(const GameWorld& world) {
  // A nonzero flag counts as held: right and up give 1 | 8 = 9.
  return static_cast<std::uint8_t>(
      (world.rightHeld != 0 ? kRightBit : 0) | (world.leftHeld != 0 ? kLeftBit : 0) |
      (world.downHeld != 0 ? kDownBit : 0) | (world.upHeld != 0 ? kUpBit : 0));
}

void SetHeldArrows(GameWorld& world, std::uint8_t arrows) {
  world.rightHeld = (arrows & kRightBit) != 0 ? 1 : 0;
  world.leftHeld = (arrows & kLeftBit) != 0 ? 1 : 0;
  world.downHeld = (arrows & kDownBit) != 0 ? 1 : 0;
  world.upHeld = (arrows & kUpBit) != 0 ? 1 : 0;
}

}  // namespace dravik
