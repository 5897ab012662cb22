#pragma once
// The parent links of the category and project trees as a file holds them.
// Older builds and hand-edited files left links that no tree walk from the
// top follows: a parent that is gone, a parent the record may not stand
// under (a category of the other kind, a project of another bill book), the
// record itself, or a chain of parents that runs round a loop. A record
// with such a link is reached by no picker, tree or statistic, nor are its
// bills; the tables load it as a top-level record instead.

#include <cstdint>
#include <map>
#include <vector>

namespace tables {

// Sets parent_id 0 on every record of `records` whose parent is missing,
// is itself or is one `fits_under(record, parent)` refuses, and on every
// record on a loop of parents. Records need `id` and `parent_id`; where two
// share an id, the first is the one a child names.
template <class Record, class FitsUnder>
void RaiseUnreachable(const std::vector<Record*>& records, FitsUnder fits_under) {
  std::map<int32_t, Record*> by_id;
  for (Record* record : records) by_id.emplace(record->id, record);
  for (Record* record : records) {
    if (record->parent_id == 0) continue;
    const auto parent = by_id.find(record->parent_id);
    if (parent == by_id.end() || parent->second == record || !fits_under(*record, *parent->second)) {
      record->parent_id = 0;
    }
  }
  // Each chain of parents is walked once: a record met again on the walk
  // that reached it closes a loop.
  enum Walk { kOnPath = 1, kDone = 2 };
  std::map<const Record*, Walk> walked;
  std::vector<Record*> path;
  for (Record* start : records) {
    Record* at = start;
    while (at->parent_id != 0 && walked.count(at) == 0) {
      walked[at] = kOnPath;
      path.push_back(at);
      at = by_id.at(at->parent_id);
    }
    const auto met = walked.find(at);
    if (met != walked.end() && met->second == kOnPath) {
      // The loop runs from `at` to the end of the path.
      for (auto on_loop = path.rbegin(); on_loop != path.rend(); ++on_loop) {
        (*on_loop)->parent_id = 0;
        if (*on_loop == at) break;
      }
    }
    for (Record* walked_over : path) walked[walked_over] = kDone;
    path.clear();
  }
}

}  // namespace tables
