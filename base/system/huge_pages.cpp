#include "base/system/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace base {

namespace {

constexpr uintptr_t kHugePage = uintptr_t{2} << 20;

// `bytes` rounded up to whole huge pages; 0 when that overflows.
size_t RoomLength(size_t bytes) {
  if (bytes == 0) bytes = 1;
  return bytes > SIZE_MAX - kHugePage ? 0 : (bytes + kHugePage - 1) & ~(kHugePage - 1);
}

}  // namespace

void* MapHugePageRoom(size_t bytes) {
  const size_t length = RoomLength(bytes);
  if (length == 0 || length > SIZE_MAX - kHugePage) return nullptr;
  // One huge page more than needed, so that an aligned start lies inside;
  // the unaligned ends are given back at once.
  void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(mapped);
  const uintptr_t room = (start + kHugePage - 1) & ~(kHugePage - 1);
  if (room > start) munmap(mapped, room - start);
  const uintptr_t tail = start + length + kHugePage - (room + length);
  if (tail > 0) munmap(reinterpret_cast<void*>(room + length), tail);
  madvise(reinterpret_cast<void*>(room), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(room);
}

void UnmapHugePageRoom(void* room, size_t bytes) {
  if (room != nullptr) munmap(room, RoomLength(bytes));
}

void AdviseHugePages(void* data, size_t bytes) {
  if (data == nullptr || bytes < kHugePageAdviceMin) return;
  const auto begin = reinterpret_cast<uintptr_t>(data);
  const uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace base
