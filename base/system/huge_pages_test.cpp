#include "base/system/huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Growth through the helpers keeps every element and stays geometric, so a
// long run of appends copies each element a bounded number of times.
TEST(HugePages, GrowthKeepsTheElementsAndDoublesTheRoom) {
  std::vector<int64_t> items;
  size_t regrowths = 0;
  size_t last_capacity = 0;
  constexpr int64_t kCount = 3 << 20;  // 24 MiB: past the advice threshold
  for (int64_t i = 0; i < kCount; ++i) {
    base::PushBackWithHugePages(&items, i);
    if (items.capacity() != last_capacity) {
      EXPECT_GE(items.capacity(), 2 * last_capacity);
      last_capacity = items.capacity();
      ++regrowths;
    }
  }
  EXPECT_LE(regrowths, 24u);
  for (int64_t i = 0; i < kCount; i += 4099) ASSERT_EQ(items[static_cast<size_t>(i)], i);

  // A reservation below the room changes nothing; above, it gives at least
  // what was asked.
  const int64_t* before = items.data();
  base::ReserveWithHugePages(&items, 16);
  EXPECT_EQ(items.data(), before);
  base::ReserveWithHugePages(&items, items.capacity() * 3);
  EXPECT_GE(items.capacity(), static_cast<size_t>(kCount) * 3);
  EXPECT_EQ(items[12345], 12345);

  // Advice over small, unaligned or empty ranges is only a hint.
  base::AdviseHugePages(nullptr, size_t{8} << 20);
  base::AdviseHugePages(items.data() + 1, 100);
  base::AdviseHugePages(items.data() + 1, items.size() * sizeof(int64_t) - 8);
}

// A room starts at a 2 MiB boundary, reads as zero and takes writes to its
// last byte; the sizes round up to whole 2 MiB pages and back down again
// when the room is given back.
TEST(HugePages, MappedRoomIsAlignedZeroAndWritableToItsEnd) {
  constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
  for (size_t bytes : {size_t{0}, size_t{1}, size_t{1596000}, kHugePage, kHugePage + 1, size_t{5} << 20}) {
    SCOPED_TRACE(bytes);
    auto* room = static_cast<unsigned char*>(base::MapHugePageRoom(bytes));
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(room) % kHugePage, 0u);
    const size_t used = bytes == 0 ? 1 : bytes;
    EXPECT_EQ(room[0], 0);
    EXPECT_EQ(room[used - 1], 0);
    std::memset(room, 0xA5, used);
    EXPECT_EQ(room[used - 1], 0xA5);
    base::UnmapHugePageRoom(room, bytes);
  }
  EXPECT_EQ(base::MapHugePageRoom(SIZE_MAX), nullptr);
  base::UnmapHugePageRoom(nullptr, 100);
}

}  // namespace
