#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace dravik {

// Watches what the mixer hands to the audio device, for measurements and tests: how many
// frames have gone out, and when the first sound after Arm() went out. Needs an open mixer
// (an audible SdlAudio) for its whole life; only one may exist at a time.
class OutputProbe {
 public:
  using Clock = std::chrono::steady_clock;

  OutputProbe();
  ~OutputProbe();
  OutputProbe(const OutputProbe&) = delete;
  OutputProbe& operator=(const OutputProbe&) = delete;

  // Frames mixed so far; a frame is one sample per channel.
  std::uint64_t FramesMixed() const { return framesMixed_.load(); }

  // Forgets the last sound heard and waits for the next sample whose level reaches
  // `threshold` (of full scale).
  void Arm(double threshold);
  bool HasHeard() const { return heard_.load(); }
  // When that sample went out: the time its buffer was mixed plus its place in the buffer.
  Clock::time_point HeardAt() const;

 private:
  static void Observe(void* self, std::uint8_t* stream, int length);
  void Observe(const std::int16_t* samples, std::uint64_t frames);

  int rate_ = 44100;
  int channels_ = 2;
  std::atomic<std::uint64_t> framesMixed_{0};
  std::atomic<bool> armed_{false};
  std::atomic<bool> heard_{false};
  std::atomic<int> threshold_{0};
  std::atomic<Clock::rep> heardAt_{0};
};

}  // namespace dravik
