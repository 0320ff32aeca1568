#pragma once

// The one yardstick of every ratio in bench/: the fastest of many copies of the 320 x 320
// back buffer (409,600 bytes) between the same two 64-byte aligned buffers, both hot in the
// cache. Each benchmark times it in its own run and reports its result as a multiple of it
// (x_copy), so that a goal can be checked on any machine, and the ratios of different
// benchmarks can be set beside one another: the fastest copy does not depend on what the
// benchmark left in the cache, as a copy timed between its iterations would.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace dravik::bench {

inline constexpr std::size_t kBackBufferBytes = 320 * 320 * 4;

// Seconds that the fastest of `copies` copies took.
inline double HotCopySeconds(int copies = 4000) {
  struct Free {
    void operator()(void* p) const { std::free(p); }
  };
  using Buffer = std::unique_ptr<unsigned char, Free>;
  const auto allocate = [] {
    return Buffer(static_cast<unsigned char*>(std::aligned_alloc(64, kBackBufferBytes)));
  };
  const Buffer from = allocate();
  const Buffer to = allocate();
  std::memset(from.get(), 0x5a, kBackBufferBytes);
  std::memset(to.get(), 0, kBackBufferBytes);
  double fastest = 1.0;
  for (int i = 0; i < copies; ++i) {
    const auto begin = std::chrono::steady_clock::now();
    std::memcpy(to.get(), from.get(), kBackBufferBytes);
    benchmark::ClobberMemory();
    const auto end = std::chrono::steady_clock::now();
    fastest = std::min(fastest, std::chrono::duration<double>(end - begin).count());
  }
  return fastest;
}

// The time of one item of the thing measured, summed over a run, as a multiple of the copy.
struct Ratio {
  double measured = 0;  // seconds, over `items` items
  double items = 0;

  void Add(double measuredSeconds, double measuredItems) {
    measured += measuredSeconds;
    items += measuredItems;
  }
  double Value(double copySeconds) const {
    return items > 0 && copySeconds > 0 ? (measured / items) / copySeconds : 0.0;
  }
};

}  // namespace dravik::bench
