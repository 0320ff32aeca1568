#pragma once

#include <cstddef>
#include <new>

namespace dravik {

// Storage that starts on an `Alignment`-byte boundary. Pixel rows copied between two such
// buffers stay in step with each other and with the cache lines: a copy whose destination
// sits a few bytes past its source within a page runs many times slower on some CPUs.
template <typename T, std::size_t Alignment>
struct AlignedAllocator {
  using value_type = T;
  template <typename U>
  struct rebind {
    using other = AlignedAllocator<U, Alignment>;
  };

  AlignedAllocator() = default;
  template <typename U>
  AlignedAllocator(const AlignedAllocator<U, Alignment>&) noexcept {}  // NOLINT: rebinding

  T* allocate(std::size_t count) {
    return static_cast<T*>(::operator new (count * sizeof(T), std::align_val_t{Alignment}));
  }
  void deallocate(T* pointer, std::size_t) noexcept {
    ::operator delete (pointer, std::align_val_t{Alignment});
  }

  friend bool operator==(const AlignedAllocator&, const AlignedAllocator&) = default;
};

}  // namespace dravik
