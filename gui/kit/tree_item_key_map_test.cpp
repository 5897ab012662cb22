/*
 * Checks the two-way map: refused double bindings, removal by item, by key and in bulk, and the
 * orders of entries and keys. Removals are looked at from both directions, because one that
 * cleared a single side would pass a one-way look.
 */
#include "gui/kit/tree_item_key_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(TreeItemKeyMap, InsertsFindsAndRemovesInBothDirections) {
  CTreeItemKeyMap map;
  ASSERT_TRUE(map.Insert(7, 5, 11));
  ASSERT_TRUE(map.Insert(0x80000001u, 5, 12));
  // A second binding of an item or of a key changes nothing.
  const struct {
    uint32_t item;
    int32_t kind, id;
  } kTaken[] = {{7, 4, 1}, {9, 5, 11}, {7, 5, 11}};
  // The cases are a bound item with a free key, a free item with a bound key, and a pair that is
  // bound already.
  for (const auto& c : kTaken) {
    SCOPED_TRACE(c.item);
    EXPECT_FALSE(map.Insert(c.item, c.kind, c.id));
  }
  EXPECT_EQ(map.GetCount(), 2);
  // Item 9 was refused because of its key, so no half of that binding may remain.
  EXPECT_EQ(map.FindKey(9), nullptr);
  ASSERT_NE(map.FindItem(5, 12), nullptr);
  EXPECT_EQ(map.FindItem(5, 12)->item, 0x80000001u);
  EXPECT_EQ(map.FindKey(7)->id, 11);

  EXPECT_TRUE(map.RemoveItem(7));
  EXPECT_FALSE(map.RemoveItem(7));
  EXPECT_EQ(map.FindKey(7), nullptr);
  EXPECT_EQ(map.FindItem(5, 11), nullptr);
  EXPECT_TRUE(map.RemoveKey(5, 12));
  EXPECT_EQ(map.FindKey(0x80000001u), nullptr);
  EXPECT_EQ(map.GetCount(), 0);
}

// Few items go one by one, many (a refilled section) by keeping the rest:
// both ways leave the same entries, findable in both directions.
TEST(TreeItemKeyMap, RemovingManyItemsLeavesTheRestBoundBothWays) {
  // With 12 bindings, fewer than 12 / 4 = 3 listed items are removed singly, so the first two
  // cases go that way and the last two rebuild the sets. The third lists 10 items; without the
  // repeated 103 and the unbound 999, 8 are removed.
  const struct {
    const char* what;
    std::vector<uint32_t> items;
    int32_t removed;
  } kCases[] = {
      {"one", {104}, 1},
      {"one unbound", {999}, 0},
      {"most, unsorted, with a repeat and an unbound one", {111, 101, 103, 999, 105, 107, 109, 103, 102, 106}, 8},
      {"all", {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111}, 12},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    CTreeItemKeyMap map;
    // Item 100 gets key (3, 50), item 101 gets (2, 49), item 102 gets (3, 48): kinds alternate and
    // ids fall as items rise, so key order differs from item order.
    for (uint32_t i = 0; i < 12; ++i) ASSERT_TRUE(map.Insert(100 + i, 3 - static_cast<int32_t>(i % 2), 50 - i));
    EXPECT_EQ(map.RemoveItems(c.items), c.removed);
    EXPECT_EQ(map.GetCount(), 12 - c.removed);
    for (uint32_t i = 0; i < 12; ++i) {
      const uint32_t item = 100 + i;
      const bool gone = std::find(c.items.begin(), c.items.end(), item) != c.items.end();
      const TreeItemKey* by_item = map.FindKey(item);
      const TreeItemKey* by_key = map.FindItem(3 - static_cast<int32_t>(i % 2), 50 - static_cast<int32_t>(i));
      EXPECT_EQ(by_item == nullptr, gone) << item;
      EXPECT_EQ(by_key == nullptr, gone) << item;
      // The checks above do not end the test on failure, so a null by_key has to be ruled out
      // here.
      if (!gone && by_key != nullptr) {
        EXPECT_EQ(by_key->item, item);
      }
    }
    // What is left binds again only as before: its items and keys stay taken.
    std::vector<TreeItemKey> kept;
    map.GetKeysOfKind(3, &kept);
    // Key (9, 9) is never bound, so only the taken item can cause the refusal.
    for (const TreeItemKey& key : kept) EXPECT_FALSE(map.Insert(key.item, 9, 9));
    // Item 100's key (3, 50) is free exactly when item 100 went.
    const bool hundred_gone = std::find(c.items.begin(), c.items.end(), 100u) != c.items.end();
    EXPECT_EQ(map.Insert(500, 3, 50), hundred_gone);
  }
}

TEST(TreeItemKeyMap, KeysOfAKindComeInItemOrder) {
  CTreeItemKeyMap map;
  map.Insert(0x90000000u, 4, 1);  // items compare unsigned
  map.Insert(30, 4, 2);
  map.Insert(20, 5, 1);
  map.Insert(10, 4, 3);
  // Starts with three default entries, so the count of 3 also shows that the old content was
  // emptied.
  std::vector<TreeItemKey> keys(3);
  ASSERT_EQ(map.GetKeysOfKind(4, &keys), 3);
  EXPECT_EQ(keys[0].item, 10u);
  EXPECT_EQ(keys[1].item, 30u);
  EXPECT_EQ(keys[2].item, 0x90000000u);
  EXPECT_EQ(map.GetKeysOfKind(99, &keys), 0);
  EXPECT_TRUE(keys.empty());
}

TEST(TreeItemKeyMap, KeysOrderBySignedKindThenId) {
  const CTreeItemKeyMap::KeyOrder less;
  const struct {
    TreeItemKey a, b;
    bool a_first;
  } kCases[] = {{{0, -100, 0}, {0, 3, 1}, true},
                {{0, 3, 1}, {0, -100, 0}, false},
                {{0, 3, -1}, {0, 3, 1}, true},
                {{9, 3, 1}, {1, 3, 1}, false}};
  // Kind -100 comes before 3 and id -1 before 1, which an unsigned comparison would turn round.
  // Equal keys are not less than each other, so a set treats them as one.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.a.kind);
    EXPECT_EQ(less(c.a, c.b), c.a_first);
  }
}

}  // namespace
