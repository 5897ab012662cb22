#include "gui/zel_gui_dis_func/trees/hierarchy_order.h"

#include <algorithm>

namespace {

constexpr int32_t kUnknown = -1;
constexpr int32_t kOnPath = -2;

// Levels of the records of `links` taken in the order of `by_id` (sorted by
// id): each record's chain of parents is walked once, so a long chain or a
// cycle costs no more than its length.
std::vector<int32_t> LevelsById(const std::vector<HierarchyLink>& links, const std::vector<size_t>& by_id) {
  auto parent_of = [&](int32_t parent_id) -> ptrdiff_t {
    auto it = std::lower_bound(by_id.begin(), by_id.end(), parent_id,
                               [&](size_t index, int32_t id) { return links[index].id < id; });
    if (it == by_id.end() || links[*it].id != parent_id) return -1;
    return it - by_id.begin();
  };
  std::vector<int32_t> level(by_id.size(), kUnknown);
  std::vector<size_t> path;
  for (size_t start = 0; start < by_id.size(); ++start) {
    size_t at = start;
    int32_t reached = kNoHierarchyLevel;  // the level above the path's last record
    while (level[at] == kUnknown) {
      level[at] = kOnPath;
      path.push_back(at);
      const HierarchyLink& link = links[by_id[at]];
      if (link.parent_id == 0) {
        reached = -1;  // the path's last record is a top record
        break;
      }
      const ptrdiff_t parent = parent_of(link.parent_id);
      if (parent < 0 || level[parent] == kOnPath) break;  // missing, or a cycle
      if (level[parent] != kUnknown) {
        reached = level[parent];
        break;
      }
      at = static_cast<size_t>(parent);
    }
    // Unwind from the record nearest the top.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      reached = reached == kNoHierarchyLevel ? kNoHierarchyLevel : reached + 1;
      level[*it] = reached;
    }
    path.clear();
  }
  return level;
}

}  // namespace

std::vector<HierarchyPlace> OrderHierarchyLinks(const std::vector<HierarchyLink>& links) {
  std::vector<size_t> by_id(links.size());
  for (size_t i = 0; i < links.size(); ++i) by_id[i] = i;
  std::stable_sort(by_id.begin(), by_id.end(), [&](size_t a, size_t b) { return links[a].id < links[b].id; });
  const std::vector<int32_t> levels = LevelsById(links, by_id);

  std::vector<HierarchyPlace> places(links.size());
  for (size_t i = 0; i < by_id.size(); ++i) places[i] = {by_id[i], levels[i]};
  std::stable_sort(places.begin(), places.end(), [&](const HierarchyPlace& a, const HierarchyPlace& b) {
    if (a.level != b.level) return a.level < b.level;
    return links[a.index].position < links[b.index].position;
  });
  return places;
}
