#pragma once
// The order in which hierarchical records (categories, projects: records
// linked by parent_id, 0 for a top record) enter a tree, shared by every
// tree the display functions fill: parents before their children, siblings
// by position.
//
// A record's level is 0 for a top record and its parent's level plus one
// otherwise. A record whose chain of parents never reaches a top record (a
// parent is missing, or the chain runs round a cycle) has no level and is
// left out of every tree.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// What a record without a level holds in its depth field.
constexpr int32_t kNoHierarchyLevel = std::numeric_limits<int32_t>::max();

// The link fields of one record.
struct HierarchyLink {
  int32_t id = 0;
  int32_t parent_id = 0;
  uint16_t position = 0;  // compared as unsigned
};

// One record's place: its index in the input and its level.
struct HierarchyPlace {
  size_t index = 0;
  int32_t level = kNoHierarchyLevel;
};

// Every record of `links`, ordered by level, then position, then id (all
// ascending); the records without a level come last.
std::vector<HierarchyPlace> OrderHierarchyLinks(const std::vector<HierarchyLink>& links);

// A copy of `records` in hierarchy order with each copy's depth set to its
// level (kNoHierarchyLevel when it has none). `records` is left as it is:
// it may be a pool item that other listeners read. Record needs the fields
// id, parent_id, depth and position.
template <class Record>
std::vector<Record> OrderHierarchy(const std::vector<Record>& records) {
  std::vector<HierarchyLink> links(records.size());
  for (size_t i = 0; i < records.size(); ++i)
    links[i] = {records[i].id, records[i].parent_id, static_cast<uint16_t>(records[i].position)};
  std::vector<Record> ordered;
  ordered.reserve(records.size());
  for (const HierarchyPlace& place : OrderHierarchyLinks(links)) {
    ordered.push_back(records[place.index]);
    ordered.back().depth = place.level;
  }
  return ordered;
}

// True when an ordered record has a level (it belongs in the tree).
template <class Record>
bool HasHierarchyLevel(const Record& record) {
  return record.depth != kNoHierarchyLevel;
}
