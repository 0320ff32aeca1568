/*
 * Pins the random generator to exact numbers, first as a sequence from a fresh source, then as
 * single steps from chosen states.
 */
#include "game/random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace dravik {
namespace {

TEST(RandomSource, AFreshSourceDrawsTheSameSequenceEveryLaunch) {
  RandomSource source;
  // Each draw depends on the state the previous one left, so a changed start value or step shows
  // up here.
  const std::int32_t expected[] = {5540, 221838220, 695693412, 1410949376, 822182988, 1990930872};
  for (const std::int32_t value : expected) {
    EXPECT_EQ(DrawRandom(source), value);
  }
}

struct StepCase {
  std::uint64_t before;
  std::uint64_t after;
  std::int32_t draw;
};

// The state wraps modulo 2^64 and the draw is the upper half with bit 31 cleared.
class RandomStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(RandomStep, AdvancesTheStateAndReturnsItsUpperHalfWithoutBit31) {
  RandomSource source{GetParam().before};
  EXPECT_EQ(DrawRandom(source), GetParam().draw);
  EXPECT_EQ(source.state, GetParam().after);
}

// In the first case the new state's upper half is 0x15A4, which is 5540. In the third it is
// 0xFFFFEA5B, and clearing bit 31 leaves 0x7FFFEA5B, or 2147478107.
INSTANTIATE_TEST_SUITE_P(
    States, RandomStep,
    ::testing::Values(StepCase{1, 0x000015A400004E36ull, 5540}, StepCase{0, 1, 0},
                      StepCase{0xFFFFFFFFFFFFFFFFull, 0xFFFFEA5BFFFFB1CCull, 2147478107},
                      StepCase{0x8000000000000000ull, 0x8000000000000001ull, 0},
                      StepCase{0x123456789ABCDEF0ull, 0x567727DD950747B1ull, 1450649565}));

}  // namespace
}  // namespace dravik
