/*
 * Holds each binding twice, in a set ordered by item and in a set ordered by key, so a lookup in
 * either direction is a tree search. Both sets must hold the same entries, so whatever changes one
 * changes the other before the method returns.
 */
#include "gui/kit/tree_item_key_map.h"

#include <algorithm>

CTreeItemKeyMap* g_NavAccountingTreeKeys = nullptr;
CTreeItemKeyMap* g_NavManageTreeKeys = nullptr;

bool CTreeItemKeyMap::Insert(uint32_t item, int32_t kind, int32_t id) {
  const TreeItemKey entry{item, kind, id};
  // A tree hands out ever larger handles, so a new item usually goes last.
  const auto hint = by_item_.empty() || by_item_.rbegin()->item < item ? by_item_.end() : by_item_.lower_bound(entry);
  // If the item is bound, its entry stands exactly at the hint. Checking this before by_key_ is
  // touched means a refusal has nothing to undo.
  if (hint != by_item_.end() && hint->item == item) return false;
  const auto [key, added] = by_key_.insert(entry);
  if (!added) return false;
  by_item_.emplace_hint(hint, entry);
  return true;
}

const TreeItemKey* CTreeItemKeyMap::FindKey(uint32_t item) const {
  // ItemOrder looks at the item alone, so the zeros for kind and id play no part.
  auto it = by_item_.find(TreeItemKey{item, 0, 0});
  return it == by_item_.end() ? nullptr : &*it;
}

const TreeItemKey* CTreeItemKeyMap::FindItem(int32_t kind, int32_t id) const {
  auto it = by_key_.find(TreeItemKey{0, kind, id});
  return it == by_key_.end() ? nullptr : &*it;
}

bool CTreeItemKeyMap::RemoveItem(uint32_t item) {
  auto it = by_item_.find(TreeItemKey{item, 0, 0});
  if (it == by_item_.end()) return false;
  // by_key_ goes first because `it` still supplies the entry; erasing it from by_item_ beforehand
  // would leave the iterator dangling.
  by_key_.erase(*it);
  by_item_.erase(it);
  return true;
}

bool CTreeItemKeyMap::RemoveKey(int32_t kind, int32_t id) {
  auto it = by_key_.find(TreeItemKey{0, kind, id});
  if (it == by_key_.end()) return false;
  by_item_.erase(*it);
  by_key_.erase(it);
  return true;
}

int32_t CTreeItemKeyMap::RemoveItems(std::vector<uint32_t> items) {
  std::sort(items.begin(), items.end());
  // Few items: one by one. Many (a refilled section): the survivors are
  // kept in new sets, which costs no rebalancing per removed entry.
  if (items.size() < by_item_.size() / 4) {
    // With 12 bindings the limit is 12 / 4 = 3, so one or two items come this way. A repeated item
    // counts once, since its second removal answers false.
    int32_t removed = 0;
    for (uint32_t item : items) removed += RemoveItem(item) ? 1 : 0;
    return removed;
  }
  std::set<TreeItemKey, ItemOrder> kept_items;
  std::vector<TreeItemKey> kept;
  auto next = items.begin();
  for (const TreeItemKey& entry : by_item_) {
    // Both sides ascend, so the search resumes where it last stopped. With items {101, 103}, entry
    // 102 moves `next` to 103 and is kept.
    next = std::lower_bound(next, items.end(), entry.item);
    if (next != items.end() && *next == entry.item) continue;
    kept_items.emplace_hint(kept_items.end(), entry);
    kept.push_back(entry);
  }
  // Sorted input lets the set below be built in linear time.
  std::sort(kept.begin(), kept.end(), KeyOrder());
  const int32_t removed = static_cast<int32_t>(by_item_.size() - kept_items.size());
  by_item_.swap(kept_items);
  by_key_ = std::set<TreeItemKey, KeyOrder>(kept.begin(), kept.end());
  return removed;
}

int32_t CTreeItemKeyMap::GetKeysOfKind(int32_t kind, std::vector<TreeItemKey>* out) const {
  out->clear();
  for (const TreeItemKey& entry : by_item_) {
    if (entry.kind == kind) out->push_back(entry);
  }
  return static_cast<int32_t>(out->size());
}

void CTreeItemKeyMap::Clear() {
  by_item_.clear();
  by_key_.clear();
}
