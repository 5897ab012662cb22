// The sub-tree queries of the category table.

#include "tables/master/tb_bill_type.h"
#include "tables/master/tree_order.h"
#include "tables/xml_table/table_result.h"

namespace {

// Whether a pass walks `category` under `flags`: income and expense
// categories only when their flag is set; any other kind always.
bool Walks(int flags, const TB_BillType& category) {
  if (category.type == BT_TYPE_INCOME) return (flags & SUBTREE_INCOME) != 0;
  if (category.type == BT_TYPE_EXPENSE) return (flags & SUBTREE_EXPENSE) != 0;
  return true;
}

// Adds levels below what `ids` holds, one with `all_levels` false, else
// until a pass adds nothing.
void AddLevels(const std::vector<TB_BillType>& tree, int flags, bool all_levels, std::vector<int32_t>& ids) {
  const auto walk = [flags](const TB_BillType& category) { return Walks(flags, category); };
  while (tables::AddChildLevel(tree, walk, ids) && all_levels) {
  }
}

}  // namespace

int CTBBillType::GetSubTree(int flags, int32_t start, std::vector<int32_t>& out) const {
  out.clear();
  if (start != 0 && FindById(start) == nullptr) return kTableNotFound;
  out.push_back(start);
  if ((flags & (SUBTREE_CHILDREN | SUBTREE_ALL)) != 0) {
    std::vector<TB_BillType> all;
    GetAll(all);
    AddLevels(all, flags, (flags & SUBTREE_ALL) != 0, out);
  }
  if ((flags & SUBTREE_SELF) == 0) tables::RemoveId(out, start);
  tables::RemoveId(out, 0);
  return static_cast<int>(out.size());
}

int CTBBillType::GetSubTreeIdsByName(const char* name, std::vector<int32_t>& out, bool all_levels,
                                     bool include_node) const {
  out.clear();
  const TB_BillType* node = FindByName(name);
  if (node == nullptr) return kTableNotFound;
  out.push_back(node->id);
  const std::vector<TB_BillType>& tree = node->type == BT_TYPE_INCOME ? root_.vec_income : root_.vec_expense;
  AddLevels(tree, SUBTREE_INCOME | SUBTREE_EXPENSE, all_levels, out);
  if (!include_node) tables::RemoveId(out, node->id);
  return kTableOk;
}
