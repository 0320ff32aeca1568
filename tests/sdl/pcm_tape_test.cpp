// The rendered music's store: what the renderer appends is read back whole, in any pieces,
// across the store's blocks, and the end is known only once the renderer has closed it.
#include "platform/sdl/pcm_tape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace dravik {
namespace {

constexpr std::size_t kBlock = PcmTape::kBlockFrames;

// Frame i holds i (left) and -i (right), cut to 16 bits.
std::vector<std::int16_t> Frames(std::size_t from, std::size_t count) {
  std::vector<std::int16_t> samples;
  for (std::size_t i = from; i < from + count; ++i) {
    samples.push_back(static_cast<std::int16_t>(i));
    samples.push_back(static_cast<std::int16_t>(-static_cast<std::int32_t>(i % 30000)));
  }
  return samples;
}

TEST(PcmTape, ReadsBackWhatWasAppendedInOtherPiecesAcrossBlocks) {
  PcmTape tape;
  const std::size_t pieces[] = {kBlock - 7, 20, kBlock, 3};
  std::size_t written = 0;
  for (const std::size_t count : pieces) {
    ASSERT_TRUE(tape.Append(Frames(written, count).data(), count));
    written += count;
  }
  std::vector<std::int16_t> read;
  std::size_t at = 0;
  while (true) {
    std::vector<std::int16_t> piece(2 * 1000);
    const std::size_t got = tape.Read(at, piece.data(), 1000);
    if (got == 0) {
      break;
    }
    read.insert(read.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(2 * got));
    at += got;
  }
  EXPECT_EQ(at, written);
  EXPECT_EQ(read, Frames(0, written));
}

TEST(PcmTape, EndsOnlyOnceClosedAndReadToTheEnd) {
  PcmTape tape;
  ASSERT_TRUE(tape.Append(Frames(0, 10).data(), 10));
  EXPECT_FALSE(tape.EndsBefore(10)) << "more may come";
  tape.Close();
  EXPECT_FALSE(tape.EndsBefore(9));
  EXPECT_TRUE(tape.EndsBefore(10));
  std::vector<std::int16_t> piece(2 * 4);
  EXPECT_EQ(tape.Read(8, piece.data(), 4), 2u);
  EXPECT_EQ(tape.Read(10, piece.data(), 4), 0u);
}

TEST(PcmTape, RefusesWhatWouldNotFitAndKeepsWhatItHas) {
  PcmTape tape;
  ASSERT_TRUE(tape.Append(Frames(0, 5).data(), 5));
  const std::int16_t nothing[2] = {};
  EXPECT_FALSE(tape.Append(nothing, PcmTape::kMaxBlocks * kBlock));
  std::vector<std::int16_t> piece(2 * 8);
  EXPECT_EQ(tape.Read(0, piece.data(), 8), 5u);
}

}  // namespace
}  // namespace dravik
