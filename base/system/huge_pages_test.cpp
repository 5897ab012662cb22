#include "base/system/huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
