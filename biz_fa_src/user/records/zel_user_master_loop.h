#pragma once
// The loop check of the category and project trees.

#include <cstdint>
#include <set>

// Whether giving the record `id` the parent `parent` closes a loop:
// following parents from `parent` through `parent_of` (an id to its
// parent's id; 0 above the top level) meets `id` or an id met before.
template <class ParentOf>
bool ClosesTreeLoop(int32_t id, int32_t parent, ParentOf parent_of) {
  std::set<int32_t> met{id};
  for (int32_t at = parent; at != 0; at = parent_of(at)) {
    if (!met.insert(at).second) return true;
  }
  return false;
}
