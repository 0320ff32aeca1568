// The rendered music's compact store: what comes back is the piece within a small error that
// follows its level, whole where it is quiet, in any pieces and from any place.
#include "platform/sdl/compact_piece.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace dravik {
namespace {

// `frames` frames of a chord of three tones, louder on the left, at `level` of full scale.
std::vector<std::int16_t> Chord(std::size_t frames, double level) {
  // Samples are interleaved, left then right, so the result holds 2 * frames values.
  std::vector<std::int16_t> samples;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / 44100.0;
    // The sum of three sines stays within -3 to 3, so dividing by 3 keeps the value within -1 to 1
    // and the product below fits 16 bits for a level up to 1.
    const double value =
        (std::sin(2 * std::numbers::pi * 220 * t) + std::sin(2 * std::numbers::pi * 277 * t) +
         std::sin(2 * std::numbers::pi * 3300 * t)) /
        3;
    samples.push_back(static_cast<std::int16_t>(std::lrint(value * level * 32767)));
    samples.push_back(static_cast<std::int16_t>(std::lrint(value * level * 0.5 * 32767)));
  }
  return samples;
}

// Reads the whole piece in portions of at most step frames. Positions count frames while the
// buffer counts samples, hence the 2 * at. The loop moves on by what Read returns, so it ends only
// if Read delivers something before the end.
std::vector<std::int16_t> ReadAll(const CompactPiece& piece, std::size_t step) {
  std::vector<std::int16_t> out(piece.frames() * 2);
  std::size_t at = 0;
  while (at < piece.frames()) {
    at += piece.Read(at, out.data() + 2 * at, std::min(step, piece.frames() - at));
  }
  return out;
}

// Compares the summed squares of the original with those of the error. Identical input has no
// noise and gives infinity, which passes any lower bound.
double SignalToNoiseDb(const std::vector<std::int16_t>& original,
                       const std::vector<std::int16_t>& back) {
  double signal = 0;
  double noise = 0;
  for (std::size_t i = 0; i < original.size(); ++i) {
    const double value = original[i];
    const double error = value - back[i];
    signal += value * value;
    noise += error * error;
  }
  return noise == 0 ? INFINITY : 10 * std::log10(signal / noise);
}

TEST(CompactPiece, KeepsTheMusicWithinAnErrorThatFollowsItsLevel) {
  for (double level : {0.9, 0.1, 0.01}) {
    SCOPED_TRACE(level);
    const std::vector<std::int16_t> original = Chord(44100, level);
    const CompactPiece piece = CompactPiece::Encode(original);
    EXPECT_EQ(piece.frames(), 44100u);
    // One second of stereo takes 176400 bytes raw, so the store must stay under 79380.
    EXPECT_LT(piece.bytes(), original.size() * sizeof(std::int16_t) * 45 / 100);
    // 40 dB means the error holds less than a ten-thousandth of the signal's energy, about 1% in
    // amplitude, at each of the three levels.
    EXPECT_GT(SignalToNoiseDb(original, ReadAll(piece, 512)), 40.0);
  }
}

TEST(CompactPiece, SilenceAndQuietPassagesComeBackWhole) {
  std::vector<std::int16_t> original(2 * 5000, 0);
  // The index counts samples, so the first 1500 frames are silent and the rest run through -3 to
  // 3.
  for (std::size_t i = 3000; i < original.size(); ++i) {
    original[i] = static_cast<std::int16_t>((i % 7) - 3);  // a little noise
  }
  EXPECT_EQ(ReadAll(CompactPiece::Encode(original), 333), original);
}

TEST(CompactPiece, ReadsFromAnyPlaceAsFromTheStartAndStopsAtTheEnd) {
  // The 77 extra frames make the length no multiple of the chunk size.
  const std::vector<std::int16_t> original = Chord(3 * CompactPiece::kChunkFrames + 77, 0.7);
  const CompactPiece piece = CompactPiece::Encode(original);
  const std::vector<std::int16_t> whole = ReadAll(piece, 4096);
  // The starts cover the beginning, an odd frame, the last frame before a chunk boundary, the
  // inside of a later chunk, and a place where only 3 of the 600 frames remain.
  for (std::size_t from : {std::size_t{0}, std::size_t{1}, CompactPiece::kChunkFrames - 1,
                           2 * CompactPiece::kChunkFrames + 5, piece.frames() - 3}) {
    SCOPED_TRACE(from);
    std::vector<std::int16_t> part(2 * 600, 0);
    const std::size_t read = piece.Read(from, part.data(), 600);
    EXPECT_EQ(read, std::min<std::size_t>(600, piece.frames() - from));
    for (std::size_t i = 0; i < 2 * read; ++i) {
      ASSERT_EQ(part[i], whole[2 * from + i]) << i;
    }
  }
  std::int16_t none[2]{};
  EXPECT_EQ(piece.Read(piece.frames(), none, 1), 0u);
}

}  // namespace
}  // namespace dravik
