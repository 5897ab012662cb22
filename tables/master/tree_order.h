#pragma once
// The hand-made order of the category and project trees. A tree is one
// vector of records with `id`, `parent_id` and a 16-bit `position`, kept
// sorted by parent_id (signed) and then position (unsigned); the records
// with the same parent_id form a sibling group, numbered evenly over
// 0..0xFFFF with the last sibling always at 0xFFFF.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tables/xml_table/table_result.h"

namespace tables {

constexpr uint16_t kLastPosition = 0xFFFF;

template <class Record>
uint16_t PositionOf(const Record& record) {
  return static_cast<uint16_t>(record.position);
}

// True when `a` comes before `b` in tree order.
template <class Record>
bool TreeLess(const Record& a, const Record& b) {
  if (a.parent_id != b.parent_id) return a.parent_id < b.parent_id;
  return PositionOf(a) < PositionOf(b);
}

// Sorts `tree` into tree order, keeping the order of equal keys.
template <class Record>
void SortTree(std::vector<Record>& tree) {
  std::stable_sort(tree.begin(), tree.end(), TreeLess<Record>);
}

// The end of the sibling group that starts at `first` in a sorted tree.
template <class Record>
size_t SiblingsEnd(const std::vector<Record>& tree, size_t first) {
  size_t end = first;
  while (end < tree.size() && tree[end].parent_id == tree[first].parent_id) ++end;
  return end;
}

// Numbers the siblings [first, end) of a sorted tree: 65535 / n * i, the
// last one 0xFFFF.
template <class Record>
void NumberSiblings(std::vector<Record>& tree, size_t first, size_t end) {
  const uint32_t step = kLastPosition / static_cast<uint32_t>(end - first);
  for (size_t i = first; i < end; ++i) {
    const uint32_t position = i + 1 == end ? kLastPosition : step * static_cast<uint32_t>(i - first);
    tree[i].position = static_cast<decltype(tree[i].position)>(position);
  }
}

// Renumbers every sibling group of the sorted `tree`.
template <class Record>
void RenumberTree(std::vector<Record>& tree) {
  for (size_t first = 0; first < tree.size();) {
    const size_t end = SiblingsEnd(tree, first);
    NumberSiblings(tree, first, end);
    first = end;
  }
}

// Moves the record with `id` of `tree` by `offset` places among its
// siblings: the tree is sorted, the record exchanged with the sibling that
// many places away (clamped to the group) and the group renumbered.
// kTableBadParam when the record's own (parent_id, position) finds another
// sibling (two siblings share a position); the tree is then sorted but
// otherwise as it was. The caller has found the id in the tree.
template <class Record>
int ShiftInTree(std::vector<Record>& tree, int32_t id, int16_t offset) {
  SortTree(tree);
  Record key;
  for (const Record& record : tree) {
    if (record.id == id) key = record;
  }
  const auto found = std::lower_bound(tree.begin(), tree.end(), key, TreeLess<Record>);
  if (found == tree.end() || found->id != id) return kTableBadParam;
  const size_t index = static_cast<size_t>(found - tree.begin());
  size_t first = index;
  while (first > 0 && tree[first - 1].parent_id == key.parent_id) --first;
  const size_t end = SiblingsEnd(tree, first);
  const ptrdiff_t wanted = static_cast<ptrdiff_t>(index) + offset;
  const ptrdiff_t target = std::clamp(wanted, static_cast<ptrdiff_t>(first), static_cast<ptrdiff_t>(end) - 1);
  std::swap(tree[index], tree[static_cast<size_t>(target)]);
  NumberSiblings(tree, first, end);
  return kTableOk;
}

// Inserts `id` into the ascending `ids` unless it is there; true when added.
inline bool InsertId(std::vector<int32_t>& ids, int32_t id) {
  const auto at = std::lower_bound(ids.begin(), ids.end(), id);
  if (at != ids.end() && *at == id) return false;
  ids.insert(at, id);
  return true;
}

// Removes `id` from the ascending `ids` when it is there.
inline void RemoveId(std::vector<int32_t>& ids, int32_t id) {
  const auto at = std::lower_bound(ids.begin(), ids.end(), id);
  if (at != ids.end() && *at == id) ids.erase(at);
}

inline bool HasId(const std::vector<int32_t>& ids, int32_t id) {
  return std::binary_search(ids.begin(), ids.end(), id);
}

// Adds to the ascending `ids` one level more: the ids of the records of
// `tree` that `walk` accepts and whose parent is in `ids` as it stood
// before the pass (so a pass never reaches two levels). True when it added
// any.
template <class Record, class Walk>
bool AddChildLevel(const std::vector<Record>& tree, Walk walk, std::vector<int32_t>& ids) {
  std::vector<int32_t> level;
  for (const Record& record : tree) {
    if (walk(record) && HasId(ids, record.parent_id) && !HasId(ids, record.id)) level.push_back(record.id);
  }
  bool added = false;
  for (int32_t id : level) added = InsertId(ids, id) || added;
  return added;
}

}  // namespace tables
