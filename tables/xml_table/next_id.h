#pragma once
// New ids of the tables: one above the largest id present, and above the
// largest id that other records of the set still name (the transfers of a
// deleted account, the bills of a category an older build deleted), so a
// new record never takes over what still names an id that is gone. Ids are
// signed 32-bit, so the table whose largest id is INT32_MAX has no new id
// left; a wrap to a negative id would let two records share one.

#include <cstdint>
#include <limits>

namespace tables {

// The id after `largest`; 0 (never a valid id) when `largest` is the last id.
constexpr int32_t IdAfter(int32_t largest) { return largest < std::numeric_limits<int32_t>::max() ? largest + 1 : 0; }

// The id after both `largest` and `largest_named`.
constexpr int32_t IdAfter(int32_t largest, int32_t largest_named) {
  return IdAfter(largest > largest_named ? largest : largest_named);
}

}  // namespace tables
