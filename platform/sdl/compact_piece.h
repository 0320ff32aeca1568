#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace dravik {

// A rendered piece of 16-bit stereo music kept in about 40 % of the room of its samples, so
// that a piece of a minute and a half holds 6 MB rather than 16. Each channel is coded on its
// own by predicting every sample from the two before it and keeping only the error of the
// guess, in 6 bits scaled per run of 32 samples. The decoder makes the same guesses from what
// it has decoded, so the errors never add up: what comes back lies within half a step of the
// samples, about 49 dB below the music at every level (quiet passages come back whole).
class CompactPiece {
  // Where a chunk's decoding starts: its first run, and the two samples before it.
  struct Chunk {
    std::size_t firstByte = 0;
    std::array<std::int16_t, 4> before{};  // left y1, y2, right y1, y2
  };

 public:
  static constexpr std::size_t kRunFrames = 32;      // one scale per channel
  static constexpr std::size_t kChunkFrames = 1024;  // where reading may start afresh
  static constexpr int kResidualBits = 6;

  // `samples`: left and right interleaved.
  static CompactPiece Encode(const std::vector<std::int16_t>& samples);

  // The same coding, of samples handed over a few at a time: only a run's worth is held
  // besides what has been coded.
  class Encoder {
   public:
    // Room is made for about this many frames at once.
    explicit Encoder(std::size_t expectedFrames = 0);
    void Append(const std::int16_t* samples, std::size_t frames);
    // The piece of every frame appended; the encoder is used up.
    CompactPiece Finish();

   private:
    void EncodePending();

    std::vector<std::int16_t> pending_;  // fewer than kRunFrames frames
    std::vector<std::uint8_t> runs_;
    std::vector<Chunk> chunks_;
    std::size_t frames_ = 0;  // coded
    std::array<int, 4> state_{};  // left y1, y2, right y1, y2
  };

  std::size_t frames() const { return frames_; }
  // Copies up to `frames` frames from frame `from` on into `out`, left and right
  // interleaved; returns how many there were. One reader at a time: it keeps the chunk it
  // decoded last.
  std::size_t Read(std::size_t from, std::int16_t* out, std::size_t frames) const;
  // Bytes held, for measurements.
  std::size_t bytes() const { return runs_.size() + chunks_.size() * sizeof(Chunk); }

 private:
  void DecodeChunk(std::size_t chunk) const;
  friend class Encoder;

  std::size_t frames_ = 0;
  std::vector<std::uint8_t> runs_;  // per run and channel: a scale byte, then the errors
  std::vector<Chunk> chunks_;
  mutable std::size_t decodedChunk_ = SIZE_MAX;
  mutable std::array<std::int16_t, kChunkFrames * 2> decoded_{};
};

}  // namespace dravik
