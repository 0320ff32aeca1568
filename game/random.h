#pragma once

#include <cstdint>

namespace dravik {

// The game's one random source. It is never seeded, so every launch draws the same
// sequence: that makes a game a pure function of the keys and commands given and the
// ticks at which they come.
struct RandomSource {
  std::uint64_t state = 1;
};

// Advances the source and returns a value in 0..2^31-1; the first draw is 5540.
std::int32_t DrawRandom(RandomSource& source);

}  // namespace dravik
