#include "tables/views/id_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

// Both ways of answering (the bits of small ids, the search of others)
// agree with the ids given, at the edges of a bit word and of the range.
TEST(IdSet, AnswersExactlyItsIds) {
  const std::vector<std::vector<int32_t>> sets = {{},           {0},        {1, 63, 64, 127, 128},
                                                  {5, 1 << 20}, {-3, 2, 9}, {7, INT32_MAX}};
  const int32_t probes[] = {INT32_MIN, -3, -1, 0, 1, 2, 5, 7, 9, 62, 63, 64, 65, 127, 128, 129, 1 << 20, INT32_MAX};
  for (const std::vector<int32_t>& ids : sets) {
    const tables::IdSet set(ids);
    for (const int32_t probe : probes) {
      SCOPED_TRACE(testing::Message() << "set of " << ids.size() << " ids, probe " << probe);
      const bool given = std::find(ids.begin(), ids.end(), probe) != ids.end();
      EXPECT_EQ(set.Has(probe), given);
    }
  }
}

}  // namespace
