/*
 * Encode walks the frames in runs of 32, left channel then right, and writes a scale byte and 24
 * packed bytes for each. Both directions share Predict and Reconstruct and feed the reconstructed
 * samples, not the originals, back into the Predictor, so a change to one side must be made to the
 * other. Every 1024 frames Encode notes the predictors and the byte position, from which
 * DecodeChunk can start without what came before. Read copies out of the one decoded chunk it
 * keeps.
 */
#include "platform/sdl/compact_piece.h"

#include <algorithm>
#include <cstring>

namespace dravik {
namespace {

constexpr int kLargest = (1 << (CompactPiece::kResidualBits - 1)) - 1;
constexpr int kSmallest = -(1 << (CompactPiece::kResidualBits - 1));
constexpr std::size_t kRunBytes = CompactPiece::kRunFrames * CompactPiece::kResidualBits / 8;

// Carries the line through the last two samples on by one: 100 after 90 predicts 110.
int Predict(int y1, int y2) {
  return std::clamp(2 * y1 - y2, -32768, 32767);
}

// The error rounded to a whole number of steps of 2^shift.
int Quantise(int error, int shift) {
  const int half = (1 << shift) >> 1;
  // Negative errors are rounded by their size, so both signs behave alike: at shift 3, 13 gives 2
  // and -13 gives -2.
  return error >= 0 ? (error + half) >> shift : -((-error + half) >> shift);
}

int Reconstruct(int prediction, int steps, int shift) {
  return std::clamp(prediction + steps * (1 << shift), -32768, 32767);
}

// The state of one channel's predictor: the last two samples decoded.
struct Predictor {
  int y1 = 0;
  int y2 = 0;
  void Push(int y) {
    y2 = y1;
    y1 = y;
  }
};

// The smallest scale at which every error of the run fits, guessing as the decoder will.
int ShiftFor(const std::int16_t* samples, std::size_t count, Predictor state) {
  // An error of 100 is 50 steps at shift 1, too many, but 25 at shift 2. No error exceeds 65535,
  // which is 16 steps at shift 12, so the search ends there at the latest.
  for (int shift = 0; shift < 16; ++shift) {
    // Each scale starts again from the same state, because the scale changes the reconstructed
    // samples and with them the later guesses.
    Predictor trial = state;
    bool fits = true;
    for (std::size_t i = 0; i < count && fits; ++i) {
      const int x = samples[2 * i];
      const int prediction = Predict(trial.y1, trial.y2);
      const int steps = Quantise(x - prediction, shift);
      fits = steps >= kSmallest && steps <= kLargest;
      trial.Push(Reconstruct(prediction, steps, shift));
    }
    if (fits) {
      return shift;
    }
  }
  return 16;
}

// Four 6-bit values go into three bytes.
void PackRun(const std::array<int, CompactPiece::kRunFrames>& steps, std::uint8_t* to) {
  for (std::size_t i = 0; i < CompactPiece::kRunFrames; i += 4) {
    std::uint32_t word = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      // The mask keeps the low six bits of a negative step: -1 is stored as 63, and UnpackStep
      // turns it back with 63 - 64.
      word |= static_cast<std::uint32_t>(steps[i + j] & 0x3f) << (6 * j);
    }
    *to++ = static_cast<std::uint8_t>(word);
    *to++ = static_cast<std::uint8_t>(word >> 8);
    *to++ = static_cast<std::uint8_t>(word >> 16);
  }
}

int UnpackStep(const std::uint8_t* run, std::size_t i) {
  // Step 5 lies in the second group, at byte 3, in bits 6 to 11.
  const std::uint8_t* group = run + (i / 4) * 3;
  const std::uint32_t word =
      std::uint32_t{group[0]} | (std::uint32_t{group[1]} << 8) | (std::uint32_t{group[2]} << 16);
  const int value = static_cast<int>((word >> (6 * (i % 4))) & 0x3f);
  return value >= 32 ? value - 64 : value;  // signed
}

void EncodeRun(const std::int16_t* samples, std::size_t count, Predictor& state,
               std::vector<std::uint8_t>& out) {
  const int shift = ShiftFor(samples, count, state);
  // Steps past a short last run stay zero, so each run takes the same 25 bytes.
  std::array<int, CompactPiece::kRunFrames> steps{};
  for (std::size_t i = 0; i < count; ++i) {
    const int prediction = Predict(state.y1, state.y2);
    // ShiftFor made these same guesses from the same state, so the steps already fit.
    steps[i] = std::clamp(Quantise(samples[2 * i] - prediction, shift), kSmallest, kLargest);
    state.Push(Reconstruct(prediction, steps[i], shift));
  }
  out.push_back(static_cast<std::uint8_t>(shift));
  const std::size_t at = out.size();
  out.resize(at + kRunBytes);
  PackRun(steps, out.data() + at);
}

}  // namespace

CompactPiece CompactPiece::Encode(const std::vector<std::int16_t>& samples) {
  CompactPiece piece;
  piece.frames_ = samples.size() / 2;
  // Whole runs are counted exactly, and the 64 leaves room for a short last one, which takes 50
  // bytes for both channels.
  piece.runs_.reserve(piece.frames_ / kRunFrames * 2 * (kRunBytes + 1) + 64);
  std::array<Predictor, 2> state{};
  for (std::size_t frame = 0; frame < piece.frames_; frame += kRunFrames) {
    // A chunk is a whole number of runs, so it begins where a run does. The state is saved before
    // that run is coded, and fits 16 bits because Reconstruct clamps.
    if (frame % kChunkFrames == 0) {
      piece.chunks_.push_back(
          {piece.runs_.size(),
           {static_cast<std::int16_t>(state[0].y1), static_cast<std::int16_t>(state[0].y2),
            static_cast<std::int16_t>(state[1].y1), static_cast<std::int16_t>(state[1].y2)}});
    }
    const std::size_t count = std::min(kRunFrames, piece.frames_ - frame);
    for (std::size_t channel = 0; channel < 2; ++channel) {
      EncodeRun(samples.data() + 2 * frame + channel, count, state[channel], piece.runs_);
    }
  }
  piece.runs_.shrink_to_fit();
  return piece;
}

void CompactPiece::DecodeChunk(std::size_t chunk) const {
  const Chunk& start = chunks_[chunk];
  std::array<Predictor, 2> state{Predictor{start.before[0], start.before[1]},
                                 Predictor{start.before[2], start.before[3]}};
  const std::uint8_t* run = runs_.data() + start.firstByte;
  const std::size_t first = chunk * kChunkFrames;
  // The last chunk may be short; what lies beyond it in decoded_ is left over, and Read stops
  // before it.
  const std::size_t count = std::min(kChunkFrames, frames_ - first);
  for (std::size_t frame = 0; frame < count; frame += kRunFrames) {
    const std::size_t inRun = std::min(kRunFrames, count - frame);
    for (std::size_t channel = 0; channel < 2; ++channel) {
      const int shift = *run++;
      for (std::size_t i = 0; i < inRun; ++i) {
        const int prediction = Predict(state[channel].y1, state[channel].y2);
        const int y = Reconstruct(prediction, UnpackStep(run, i), shift);
        state[channel].Push(y);
        decoded_[2 * (frame + i) + channel] = static_cast<std::int16_t>(y);
      }
      // The whole packed run is skipped, even when fewer than 32 frames were wanted.
      run += kRunBytes;
    }
  }
  decodedChunk_ = chunk;
}

std::size_t CompactPiece::Read(std::size_t from, std::int16_t* out, std::size_t frames) const {
  std::size_t done = 0;
  while (done < frames && from + done < frames_) {
    const std::size_t at = from + done;
    const std::size_t chunk = at / kChunkFrames;
    // decodedChunk_ starts at SIZE_MAX, so the first read decodes. Reading straight on decodes
    // each chunk once.
    if (chunk != decodedChunk_) {
      DecodeChunk(chunk);
    }
    const std::size_t offset = at % kChunkFrames;
    // Stops at the request, the chunk's end or the piece's end. Of 3000 frames, reading 100 from
    // frame 1000 copies 24 from chunk 0, then 76 from chunk 1.
    const std::size_t count =
        std::min({frames - done, kChunkFrames - offset, frames_ - chunk * kChunkFrames - offset});
    std::memcpy(out + 2 * done, decoded_.data() + 2 * offset, count * 2 * sizeof(std::int16_t));
    done += count;
  }
  return done;
}

}  // namespace dravik
