/*
 * Packs interleaved 16-bit stereo into runs of small, rounded prediction errors, and unpacks it
 * one chunk at a time. The encoder collects frames until a run is full, then writes a block for
 * each channel: a shift byte and the packed steps. Encoding and decoding share Predict and
 * Reconstruct, so both sides go through the same predictor states; a change to either function
 * makes pieces already encoded decode differently. Read keeps the last decoded chunk in the piece,
 * so even a const read can change shared state.
 */
#include "platform/sdl/compact_piece.h"

#include <algorithm>
#include <cstring>

namespace dravik {
namespace {

// With 6-bit steps the range is -32 to 31.
constexpr int kLargest = (1 << (CompactPiece::kResidualBits - 1)) - 1;
constexpr int kSmallest = -(1 << (CompactPiece::kResidualBits - 1));
constexpr std::size_t kRunBytes = CompactPiece::kRunFrames * CompactPiece::kResidualBits / 8;

// Carries the line through the last two samples one step further: 90 then 100 predicts 110.
int Predict(int y1, int y2) {
  return std::clamp(2 * y1 - y2, -32768, 32767);
}

// The error rounded to a whole number of steps of 2^shift.
int Quantise(int error, int shift) {
  // Rounding works on the magnitude, so halves go away from zero on both sides: at shift 2, errors
  // 6 and -6 give 2 and -2. At shift 0 the error stays exact.
  const int half = (1 << shift) >> 1;
  return error >= 0 ? (error + half) >> shift : -((-error + half) >> shift);
}

int Reconstruct(int prediction, int steps, int shift) {
  // A rounded step can pass the 16-bit range: prediction 32760 plus 2 steps at shift 2 is 32768,
  // held to 32767.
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
  // Each shift replays the run from its start, because rounding changes the later predictions too.
  // The largest possible error, 65535, is 16 steps at shift 12, so the search ends there at the
  // latest.
  for (int shift = 0; shift < 16; ++shift) {
    Predictor trial = state;
    bool fits = true;
    for (std::size_t i = 0; i < count && fits; ++i) {
      // The caller has already moved the pointer to its channel; every second value belongs to it.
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
  // Groups are read whole, so kRunFrames must be a multiple of 4.
  for (std::size_t i = 0; i < CompactPiece::kRunFrames; i += 4) {
    std::uint32_t word = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      // The mask keeps the low six bits of a negative step: -1 is stored as 63.
      word |= static_cast<std::uint32_t>(steps[i + j] & 0x3f) << (6 * j);
    }
    *to++ = static_cast<std::uint8_t>(word);
    *to++ = static_cast<std::uint8_t>(word >> 8);
    *to++ = static_cast<std::uint8_t>(word >> 16);
  }
}

int UnpackStep(const std::uint8_t* run, std::size_t i) {
  // Step 5 lies in the second group, bytes 3 to 5, at bits 6 to 11.
  const std::uint8_t* group = run + (i / 4) * 3;
  const std::uint32_t word =
      std::uint32_t{group[0]} | (std::uint32_t{group[1]} << 8) | (std::uint32_t{group[2]} << 16);
  const int value = static_cast<int>((word >> (6 * (i % 4))) & 0x3f);
  return value >= 32 ? value - 64 : value;  // signed
}

void EncodeRun(const std::int16_t* samples, std::size_t count, Predictor& state,
               std::vector<std::uint8_t>& out) {
  const int shift = ShiftFor(samples, count, state);
  std::array<int, CompactPiece::kRunFrames> steps{};
  for (std::size_t i = 0; i < count; ++i) {
    const int prediction = Predict(state.y1, state.y2);
    steps[i] = std::clamp(Quantise(samples[2 * i] - prediction, shift), kSmallest, kLargest);
    // Pushes the decoded value, not the input, so that rounding errors do not build up between
    // encoder and decoder.
    state.Push(Reconstruct(prediction, steps[i], shift));
  }
  out.push_back(static_cast<std::uint8_t>(shift));
  const std::size_t at = out.size();
  // A short run still takes its full kRunBytes, its unused steps zero, so the decoder can advance
  // by a fixed amount.
  out.resize(at + kRunBytes);
  PackRun(steps, out.data() + at);
}

}  // namespace

CompactPiece CompactPiece::Encode(const std::vector<std::int16_t>& samples) {
  // Sizes are halved to count stereo frames; an odd last sample is left out.
  Encoder encoder(samples.size() / 2);
  encoder.Append(samples.data(), samples.size() / 2);
  return encoder.Finish();
}

CompactPiece::Encoder::Encoder(std::size_t expectedFrames) {
  pending_.reserve(2 * kRunFrames);
  runs_.reserve(expectedFrames / kRunFrames * 2 * (kRunBytes + 1) + 64);
  chunks_.reserve(expectedFrames / kChunkFrames + 1);
}

// Input may be split anywhere: runs are cut by frame count alone, so the pieces it arrives in do
// not affect the result.
void CompactPiece::Encoder::Append(const std::int16_t* samples, std::size_t frames) {
  while (frames > 0) {
    const std::size_t taken = std::min(frames, kRunFrames - pending_.size() / 2);
    pending_.insert(pending_.end(), samples, samples + 2 * taken);
    samples += 2 * taken;
    frames -= taken;
    if (pending_.size() == 2 * kRunFrames) {
      EncodePending();
    }
  }
}

// One run of each channel, of the frames pending (a whole run, but at the end).
void CompactPiece::Encoder::EncodePending() {
  const std::size_t count = pending_.size() / 2;
  if (count == 0) {
    return;
  }
  // Chunk starts are noticed only between runs, so kChunkFrames must be a multiple of kRunFrames.
  // The byte offset and each channel's last two samples are all that DecodeChunk needs to start
  // here.
  if (frames_ % kChunkFrames == 0) {
    chunks_.push_back({runs_.size(),
                       {static_cast<std::int16_t>(state_[0]), static_cast<std::int16_t>(state_[1]),
                        static_cast<std::int16_t>(state_[2]), static_cast<std::int16_t>(state_[3])}});
  }
  for (std::size_t channel = 0; channel < 2; ++channel) {
    Predictor predictor{state_[2 * channel], state_[2 * channel + 1]};
    EncodeRun(pending_.data() + channel, count, predictor, runs_);
    state_[2 * channel] = predictor.y1;
    state_[2 * channel + 1] = predictor.y2;
  }
  frames_ += count;
  pending_.clear();
}

CompactPiece CompactPiece::Encoder::Finish() {
  // Only the last run may be short, as DecodeChunk takes all earlier ones to be kRunFrames long.
  EncodePending();
  CompactPiece piece;
  piece.frames_ = frames_;
  piece.runs_ = std::move(runs_);
  // Room made for the expected length is kept: trimming it would copy the whole piece.
  if (piece.runs_.capacity() - piece.runs_.size() > piece.runs_.size() / 16) {
    // With 1600 bytes in use, 100 spare bytes are kept but 101 lead to a trim.
    piece.runs_.shrink_to_fit();
  }
  piece.chunks_ = std::move(chunks_);
  frames_ = 0;
  return piece;
}

void CompactPiece::DecodeChunk(std::size_t chunk) const {
  const Chunk& start = chunks_[chunk];
  std::array<Predictor, 2> state{Predictor{start.before[0], start.before[1]},
                                 Predictor{start.before[2], start.before[3]}};
  const std::uint8_t* run = runs_.data() + start.firstByte;
  const std::size_t first = chunk * kChunkFrames;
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
      run += kRunBytes;
    }
  }
  decodedChunk_ = chunk;
}

// Returns the frames copied: fewer than asked when the piece ends first, and 0 from its end
// onwards. The buffer needs room for two samples per frame.
std::size_t CompactPiece::Read(std::size_t from, std::int16_t* out, std::size_t frames) const {
  std::size_t done = 0;
  while (done < frames && from + done < frames_) {
    const std::size_t at = from + done;
    const std::size_t chunk = at / kChunkFrames;
    // Small reads in sequence decode each chunk once; alternating between two chunks decodes at
    // every switch.
    if (chunk != decodedChunk_) {
      DecodeChunk(chunk);
    }
    const std::size_t offset = at % kChunkFrames;
    // Stops at the nearest of three ends: the request, the chunk or the piece, whose last chunk
    // may be short.
    const std::size_t count =
        std::min({frames - done, kChunkFrames - offset, frames_ - chunk * kChunkFrames - offset});
    std::memcpy(out + 2 * done, decoded_.data() + 2 * offset, count * 2 * sizeof(std::int16_t));
    done += count;
  }
  return done;
}

}  // namespace dravik
