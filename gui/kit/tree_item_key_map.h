#pragma once
// The bindings of a navigation tree's items to their keys (kind, id), kept
// in both directions: item to key when the user clicks an item, key to item
// when the program must find the item of a record. Entries are copies; the
// map never looks at the tree. User-interface thread only.

#include <cstdint>
#include <set>
#include <vector>

struct TreeItemKey {
  uint32_t item = 0;  // the tree's 32-bit item handle
  int32_t kind = 0;   // below 0 a function, above 0 a table's record
  int32_t id = 0;
};

class CTreeItemKeyMap {
 public:
  CTreeItemKeyMap() = default;
  ~CTreeItemKeyMap() { Clear(); }
  CTreeItemKeyMap(const CTreeItemKeyMap&) = delete;
  CTreeItemKeyMap& operator=(const CTreeItemKeyMap&) = delete;

  // Binds `item` to (kind, id); false, changing nothing, when the item or
  // the key is bound already.
  bool Insert(uint32_t item, int32_t kind, int32_t id);
  // The entry of `item`, or null. Valid until the entry goes or the map is
  // cleared.
  const TreeItemKey* FindKey(uint32_t item) const;
  // The entry of (kind, id), or null; its `item` is the tree item.
  const TreeItemKey* FindItem(int32_t kind, int32_t id) const;
  // Unbinds `item`; false when it is not bound.
  bool RemoveItem(uint32_t item);
  // Unbinds (kind, id); false when it is not bound.
  bool RemoveKey(int32_t kind, int32_t id);
  // Unbinds every bound item of `items`; answers how many were bound.
  int32_t RemoveItems(std::vector<uint32_t> items);
  // Empties `out`, then appends every entry of `kind` in ascending item
  // order; answers their number.
  int32_t GetKeysOfKind(int32_t kind, std::vector<TreeItemKey>* out) const;
  int32_t GetCount() const { return static_cast<int32_t>(by_item_.size()); }
  void Clear();

  // The order of keys: kind, then id, both signed.
  struct KeyOrder {
    bool operator()(const TreeItemKey& a, const TreeItemKey& b) const {
      return a.kind != b.kind ? a.kind < b.kind : a.id < b.id;
    }
  };

 private:
  struct ItemOrder {
    bool operator()(const TreeItemKey& a, const TreeItemKey& b) const { return a.item < b.item; }
  };

  std::set<TreeItemKey, ItemOrder> by_item_;
  std::set<TreeItemKey, KeyOrder> by_key_;
};

// The key maps of the accounting and the management navigation trees, made
// by the client's start-up (null before and in a headless run).
extern CTreeItemKeyMap* g_NavAccountingTreeKeys;
extern CTreeItemKeyMap* g_NavManageTreeKeys;
