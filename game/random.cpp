#include "game/random.h"

namespace dravik {

namespace {

// Upper half 5540, lower half 20021: the multiplier of the runtime's generator, kept so that
// every launch replays the same games as ever.
constexpr std::uint64_t kMultiplier = 0x000015A400004E35ull;
constexpr std::uint64_t kIncrement = 1;

}  // namespace

std::int32_t DrawRandom(RandomSource& source) {
  source.state = source.state * kMultiplier + kIncrement;  // wraps modulo 2^64 by design
  const auto upper = static_cast<std::uint32_t>(source.state >> 32);
  return static_cast<std::int32_t>(upper & 0x7FFFFFFFu);
}

}  // namespace dravik
