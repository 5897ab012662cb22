#pragma once
// New ids of the tables: one above the largest id present. Ids are signed
// 32-bit, so the table whose largest id is INT32_MAX has no new id left; a
// wrap to a negative id would let two records share one.

#include <cstdint>
#include <limits>

namespace tables {

// The id after `largest`; 0 (never a valid id) when `largest` is the last id.
constexpr int32_t IdAfter(int32_t largest) { return largest < std::numeric_limits<int32_t>::max() ? largest + 1 : 0; }

}  // namespace tables
