#include "gui/kit/tree_item_key_map.h"

CTreeItemKeyMap* g_NavAccountingTreeKeys = nullptr;
CTreeItemKeyMap* g_NavManageTreeKeys = nullptr;

bool CTreeItemKeyMap::Insert(uint32_t item, int32_t kind, int32_t id) {
  const TreeItemKey entry{item, kind, id};
  if (by_item_.count(entry) != 0 || by_key_.count(entry) != 0) return false;
  by_item_.insert(entry);
  by_key_.insert(entry);
  return true;
}

const TreeItemKey* CTreeItemKeyMap::FindKey(uint32_t item) const {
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
