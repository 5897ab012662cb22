#include "gui/kit/tree_item_key_map.h"

#include <gtest/gtest.h>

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
  for (const auto& c : kTaken) {
    SCOPED_TRACE(c.item);
    EXPECT_FALSE(map.Insert(c.item, c.kind, c.id));
  }
  EXPECT_EQ(map.GetCount(), 2);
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

TEST(TreeItemKeyMap, KeysOfAKindComeInItemOrder) {
  CTreeItemKeyMap map;
  map.Insert(0x90000000u, 4, 1);  // items compare unsigned
  map.Insert(30, 4, 2);
  map.Insert(20, 5, 1);
  map.Insert(10, 4, 3);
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
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.a.kind);
    EXPECT_EQ(less(c.a, c.b), c.a_first);
  }
}

}  // namespace
