/*
 * Passes stereo samples from one writing thread to one reading thread without a lock. Append fills
 * fixed-size blocks, then publishes the new frame count; Read and EndsBefore look no further than
 * that count. Close must follow the last Append, since the end is judged by the count published at
 * that time.
 */
#include "platform/sdl/pcm_tape.h"

#include <algorithm>

namespace dravik {

bool PcmTape::Append(const std::int16_t* samples, std::size_t frames) {
  if (written_ + frames > kMaxBlocks * kBlockFrames) {
    return false;
  }
  while (frames > 0) {
    const std::size_t block = written_ / kBlockFrames;
    const std::size_t offset = written_ % kBlockFrames;
    if (!blocks_[block]) {
      blocks_[block] = std::make_unique<Block>();
    }
    // An append may cross blocks: with 65000 frames written, 1000 more go in as 536 here and 464
    // at the start of the next block.
    const std::size_t count = std::min(frames, kBlockFrames - offset);
    std::copy(samples, samples + count * 2, blocks_[block]->data() + offset * 2);
    samples += count * 2;
    frames -= count;
    written_ += count;
  }
  // Released: a reader that sees the new count sees the samples and the blocks behind it.
  published_.store(written_, std::memory_order_release);
  return true;
}

void PcmTape::Close() {
  closed_.store(true, std::memory_order_release);
}

std::size_t PcmTape::Read(std::size_t from, std::int16_t* out, std::size_t frames) const {
  // Loaded once, so the whole call works to one limit; a short or zero result means the reader has
  // caught up.
  const std::size_t available = published_.load(std::memory_order_acquire);
  std::size_t done = 0;
  while (done < frames && from + done < available) {
    const std::size_t at = from + done;
    const std::size_t offset = at % kBlockFrames;
    const std::size_t count = std::min({frames - done, kBlockFrames - offset, available - at});
    const std::int16_t* source = blocks_[at / kBlockFrames]->data() + offset * 2;
    std::copy(source, source + count * 2, out + done * 2);
    done += count;
  }
  return done;
}

bool PcmTape::EndsBefore(std::size_t from) const {
  // Closed first: the count read after it is the final one.
  return closed_.load(std::memory_order_acquire) &&
         from >= published_.load(std::memory_order_acquire);
}

}  // namespace dravik
