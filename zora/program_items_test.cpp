/*
 * Checks the packed instruction list against a plain vector that goes through the same changes.
 * Most cases sit at the edge of what four bytes can hold, where an item moves between the packed
 * word and the side list. Reading every item back after a change also shows whether a neighbour's
 * side entry was disturbed.
 */
#include "zora/program_items.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using zora::ProgramItem;
using zora::ProgramItems;

// Values on both sides of the 28 bits a packed item holds, with kinds in
// and out of its four bits.
std::vector<ProgramItem> EdgeItems() {
  std::vector<ProgramItem> items;
  // Kind 15 fits in four bits but is the mark of an item kept whole, so it must go to the side
  // list like -1 and 100.
  for (int32_t kind : {0, 8, 14, 15, -1, 100}) {
    // The packed range runs from -(1 << 27) to (1 << 27) - 1; both ends and the first value beyond
    // each are here.
    for (int32_t value : {0, 1, -1, (1 << 27) - 1, 1 << 27, -(1 << 27), -(1 << 27) - 1, INT_MAX, INT_MIN}) {
      items.push_back({value, kind});
    }
  }
  return items;
}

void ExpectItems(const ProgramItems& list, const std::vector<ProgramItem>& expected) {
  ASSERT_EQ(list.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(list[i].value, expected[i].value) << i;
    EXPECT_EQ(list[i].kind, expected[i].kind) << i;
  }
}

TEST(ProgramItems, EveryItemReadsBackAsAppended) {
  ProgramItems list;
  const std::vector<ProgramItem> items = EdgeItems();
  for (const ProgramItem& item : items) list.Append(item);
  ExpectItems(list, items);

  ProgramItems small;
  for (int32_t i = 0; i < 1000; ++i) small.Append({i - 500, i % 10});
  // All kinds are below 10 and the values small, so no side entry adds to the 1000 words of 4
  // bytes.
  EXPECT_EQ(small.bytes(), 4000u);  // the point of the packing
}

TEST(ProgramItems, ChangedValuesKeepTheirKindAndNeighbours) {
  ProgramItems list;
  // INT_MAX starts in the side list, the others packed.
  std::vector<ProgramItem> expected = {{1, 8}, {2, 8}, {3, 0}, {INT_MAX, 8}, {5, 2}};
  for (const ProgramItem& item : expected) list.Append(item);
  struct Change {
    size_t index;
    int32_t value;
  } changes[] = {
      {1, 1 << 27},  // packed to whole
      {1, INT_MIN},  // whole to whole
      {1, -7},       // whole back to packed
      {3, 12},       // whole to packed
      {3, -(1 << 27) - 1},
      {0, (1 << 27) - 1},
  };
  for (const Change& change : changes) {
    list.SetValue(change.index, change.value);
    expected[change.index].value = change.value;
    ExpectItems(list, expected);
  }
}

TEST(ProgramItems, InsertedItemsComeBeforeTheOneAtThePlace) {
  ProgramItems list;
  for (int32_t i = 0; i < 4; ++i) list.Append({i, 8});
  const std::vector<ProgramItem> edge = EdgeItems();  // more than fit in the local buffer
  // 54 items, against 16 in the local buffer.
  list.Insert(2, edge.data(), edge.data() + edge.size());
  std::vector<ProgramItem> expected = {{0, 8}, {1, 8}};
  expected.insert(expected.end(), edge.begin(), edge.end());
  expected.push_back({2, 8});
  expected.push_back({3, 8});
  ExpectItems(list, expected);
  const ProgramItem head[2] = {{INT_MIN, 0}, {9, 1}};
  // Inserting at size() must work as an append.
  list.Insert(list.size(), head, head + 2);
  expected.insert(expected.end(), head, head + 2);
  ExpectItems(list, expected);
}

TEST(ProgramItems, TruncateKeepsTheFirstItemsWhole) {
  const std::vector<ProgramItem> edge = EdgeItems();
  // Item 4 is the first one kept whole: 5 ends the list right on it, and 6 puts a packed item
  // after it.
  for (size_t keep : {size_t{0}, size_t{5}, size_t{6}, edge.size() / 2, edge.size()}) {
    ProgramItems list;
    for (const ProgramItem& item : edge) list.Append(item);
    list.Truncate(keep);
    std::vector<ProgramItem> expected(edge.begin(), edge.begin() + static_cast<ptrdiff_t>(keep));
    ExpectItems(list, expected);
    // Appending after a truncation must not disturb what was kept.
    for (const ProgramItem& item : edge) {
      list.Append(item);
      expected.push_back(item);
    }
    ExpectItems(list, expected);
  }
  ProgramItems list;
  list.Append({INT_MAX, 8});
  list.Clear();
  EXPECT_TRUE(list.empty());
  // The side list counts in bytes(), so 0 means both lists are empty.
  EXPECT_EQ(list.bytes(), 0u);
}

}  // namespace
