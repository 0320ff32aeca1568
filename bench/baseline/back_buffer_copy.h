#pragma once

// The yardstick of the figures in bench/: one copy of the 320 x 320 back buffer (409,600
// bytes) between two 64-byte aligned buffers. Each benchmark times it in its own run,
// interleaved with what it measures, and reports its result as a multiple of it, so that a
// goal can be checked on any machine and a busy machine slows both sides alike.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace dravik::bench {

inline constexpr std::size_t kBackBufferBytes = 320 * 320 * 4;

class BackBufferCopy {
 public:
  BackBufferCopy() : from_(Allocate()), to_(Allocate()) {
    std::memset(from_.get(), 0x5a, kBackBufferBytes);
    std::memset(to_.get(), 0, kBackBufferBytes);
  }

  // Seconds one copy takes.
  double Time() {
    const auto begin = std::chrono::steady_clock::now();
    std::memcpy(to_.get(), from_.get(), kBackBufferBytes);
    benchmark::ClobberMemory();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - begin).count();
  }

 private:
  struct Free {
    void operator()(void* p) const { std::free(p); }
  };
  using Buffer = std::unique_ptr<unsigned char, Free>;

  static Buffer Allocate() {
    return Buffer(static_cast<unsigned char*>(std::aligned_alloc(64, kBackBufferBytes)));
  }

  Buffer from_;
  Buffer to_;
};

// The time of one item of the thing measured as a multiple of one copy, summed over a run.
struct Ratio {
  double measured = 0;  // seconds, over `items` items
  double items = 0;
  double copies = 0;  // seconds, over `copyCount` copies
  double copyCount = 0;

  void Add(double measuredSeconds, double measuredItems, double copySeconds) {
    measured += measuredSeconds;
    items += measuredItems;
    copies += copySeconds;
    copyCount += 1;
  }
  double Value() const {
    return items > 0 && copies > 0 ? (measured / items) / (copies / copyCount) : 0.0;
  }
};

}  // namespace dravik::bench
