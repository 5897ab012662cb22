#pragma once
// Large buffers backed by huge pages where the kernel offers them: the first
// touch of each new 4 KiB page costs a fault, so a buffer of many megabytes
// that grows by copying spends more time faulting than copying. These
// helpers ask for 2 MiB pages (transparent huge pages in "madvise" mode)
// over the whole 2 MiB pages inside a large buffer; elsewhere they change
// nothing.

#include <cstddef>
#include <vector>

namespace base {

// Buffers below this size keep ordinary pages.
constexpr size_t kHugePageAdviceMin = size_t{4} << 20;

// Advises huge pages for the whole 2 MiB pages of [data, data + bytes) when
// `bytes` reaches kHugePageAdviceMin; a hint that is never an error.
void AdviseHugePages(void* data, size_t bytes);

// Reserves room for at least `count` elements in `items` (geometric growth,
// as push_back would) and advises huge pages over the new room.
template <typename T>
void ReserveWithHugePages(std::vector<T>* items, size_t count) {
  if (count <= items->capacity()) return;
  items->reserve(count < 2 * items->capacity() ? 2 * items->capacity() : count);
  AdviseHugePages(items->data(), items->capacity() * sizeof(T));
}

// Room for `bytes` bytes (at least one) in whole 2 MiB pages at a 2 MiB
// boundary, advised as huge pages, so that its first touch costs one fault
// per 2 MiB where the kernel gives huge pages (it rounds the room up, so it
// suits buffers of a megabyte and more). Its bytes read as zero. Null when
// no room could be mapped. Give it back with UnmapHugePageRoom and the same
// `bytes`.
void* MapHugePageRoom(size_t bytes);
void UnmapHugePageRoom(void* room, size_t bytes);

// push_back that grows the vector through ReserveWithHugePages.
template <typename T>
void PushBackWithHugePages(std::vector<T>* items, const T& item) {
  if (items->size() == items->capacity()) ReserveWithHugePages(items, items->size() + 1);
  items->push_back(item);
}

}  // namespace base
