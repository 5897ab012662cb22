// The sub-tree queries of the project table.

#include "tables/master/tb_project.h"
#include "tables/master/tree_order.h"

int CTBProject::GetSubTreeIds(int flags, int32_t start, int32_t bill_book, std::vector<int32_t>& out) const {
  out.clear();
  // The start may belong to another book: project 1 of book 1, asked for with book 2 and flags 5,
  // gives just {1}.
  if (start != 0 && FindById(start) == nullptr) return 0;
  // Even 0 is a seed here, since top-level projects have parent 0; it is taken out at the end.
  out.push_back(start);
  if ((flags & (PRJ_SUBTREE_CHILDREN | PRJ_SUBTREE_ALL)) != 0) {
    const auto in_book = [bill_book](const TB_Project& project) { return project.bill_book == bill_book; };
    // One pass runs in either case; PRJ_SUBTREE_ALL repeats it until nothing is added: {1}, {1,
    // 2}, {1, 2, 3}.
    while (tables::AddChildLevel(Records(), in_book, out) && (flags & PRJ_SUBTREE_ALL) != 0) {
    }
  }
  if ((flags & PRJ_SUBTREE_SELF) == 0) tables::RemoveId(out, start);
  tables::RemoveId(out, 0);
  return static_cast<int>(out.size());
}

int CTBProject::GetSubTreeIdsByName(int32_t bill_book, const char* name, std::vector<int32_t>& out, bool all_levels,
                                    bool include_node) const {
  out.clear();
  const TB_Project* node = FindByName(bill_book, name);
  if (node == nullptr) return 0;
  out.push_back(node->id);
  const auto any = [](const TB_Project&) { return true; };
  while (tables::AddChildLevel(Records(), any, out) && all_levels) {
  }
  // Removed only after the walk, which needs the node as its seed.
  if (!include_node) tables::RemoveId(out, node->id);
  return static_cast<int>(out.size());
}
