#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace dravik {

// 16-bit stereo samples written once, front to back, by one thread while another already
// reads what has been written: the piece is heard from its first block on while the rest is
// still being rendered. Storage comes in blocks that never move, so a reader never waits on
// the writer and never sees memory change under it.
class PcmTape {
 public:
  static constexpr std::size_t kBlockFrames = 65536;  // about 1.5 s at 44100 Hz
  static constexpr std::size_t kMaxBlocks = 512;      // over 12 minutes: a longer piece is cut

  // The writer: appends `frames` frames; false when the tape is full (nothing appended).
  bool Append(const std::int16_t* samples, std::size_t frames);
  // The writer: nothing more comes.
  void Close();

  // The reader: copies up to `frames` frames from frame `from` on into `out`; returns how
  // many there were.
  std::size_t Read(std::size_t from, std::int16_t* out, std::size_t frames) const;
  // The reader: true once the writer has closed the tape and every frame before `from` has
  // been read.
  bool EndsBefore(std::size_t from) const;

 private:
  using Block = std::array<std::int16_t, kBlockFrames * 2>;

  std::array<std::unique_ptr<Block>, kMaxBlocks> blocks_;
  std::size_t written_ = 0;                // the writer's own count
  std::atomic<std::size_t> published_{0};  // frames the reader may read
  std::atomic<bool> closed_{false};
};

}  // namespace dravik
