#pragma once
// A byte vector whose growth leaves the new bytes unset: resize() makes
// room that a receive or an inflation then writes, without clearing it
// first. A std::vector<uint8_t> clears every byte it adds, and for a body of
// hundreds of megabytes that extra pass over fresh memory costs about as
// much as the receive itself.
//
// Copy bytes in with resize() and memcpy: insert() and assign() of this
// vector copy byte by byte (only the standard allocator's vector copies in
// blocks).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace base {

// The standard allocator, except that a value made without arguments is
// default-initialised: for bytes, nothing is written.
template <typename T>
struct UninitializedAllocator {
  using value_type = T;

  UninitializedAllocator() noexcept = default;
  template <typename U>
  UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}

  T* allocate(size_t count) { return std::allocator<T>().allocate(count); }
  void deallocate(T* at, size_t count) noexcept { std::allocator<T>().deallocate(at, count); }

  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }

  friend bool operator==(const UninitializedAllocator&, const UninitializedAllocator&) { return true; }
};

using ByteBuffer = std::vector<uint8_t, UninitializedAllocator<uint8_t>>;

}  // namespace base
