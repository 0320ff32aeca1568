/*
 * Replaces the global operator new and delete to keep a running total of held heap bytes and its
 * highest value, measured by the usable size of each block.
 */
#include "tests/allocation_peak.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

void Count(void* p) {
  const std::size_t now = held.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
  std::size_t before = peak.load();
  // A failed exchange reloads before, so the loop ends once this total is stored or another thread
  // has recorded one at least as high.
  while (now > before && !peak.compare_exchange_weak(before, now)) {
  }
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    Count(p);
    return p;
  }
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  if (p != nullptr) {
    held.fetch_sub(malloc_usable_size(p));
    std::free(p);
  }
}
void operator delete(void* p, std::size_t) noexcept {
  operator delete(p);
}

namespace dravik::test {

std::size_t AllocatedBytes() {
  return held.load();
}
std::size_t AllocationPeak() {
  return peak.load();
}
void ResetAllocationPeak() {
  peak.store(held.load());
}

}  // namespace dravik::test
