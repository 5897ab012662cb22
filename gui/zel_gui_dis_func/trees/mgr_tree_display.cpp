/*
 * Rebuilds a tree control from a list of categories or projects while keeping the user's
 * selection. Each display function checks its pointers, picks the records it wants and hands them
 * to one shared refill, which orders them, empties the tree and inserts them again. The selection
 * survives by record id, since the old items are deleted: the id is read from the item data first
 * and matched during insertion. A refill flag and switched-off redrawing bracket the rebuild.
 */
#include "gui/zel_gui_dis_func/trees/mgr_tree_display.h"

#include <map>

#include "base/text/fixed_field.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/controls/lists/styled_tree_ctrl.h"
#include "gui/kit/tree_item_attr_table.h"
#include "gui/zel_gui_dis_func/trees/hierarchy_order.h"
#include "gui/zel_gui_dis_func/trees/tree_record.h"
#include "gui/zel_gui_dis_func/trees/tree_refill_flags.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"

using dis_func::TreeRecord;
using dis_func::TreeRecordsOf;

namespace {

constexpr ui::COLORREF kReselectedText = ui::RGB(127, 255, 127);
constexpr ui::COLORREF kReselectedBack = ui::RGB(128, 0, 128);
constexpr size_t kMaxItemText = 127;

void SetRefillFlag(int byte, uint8_t value) {
  if (TreeRefillFlags != nullptr) TreeRefillFlags[byte] = value;
}

// Inserts the ordered records that have a level; answers their items by
// record id, and the item of `selected_id` (0 when it is not there).
ui::HTREEITEM InsertRecords(ui::CUiTreeView* tree, const std::vector<TreeRecord>& ordered, int32_t selected_id,
                            std::map<int32_t, ui::HTREEITEM>* items) {
  CTreeItemAttrTable& attrs = CTreeItemAttrTable::Instance();
  ui::HTREEITEM reselected = 0;
  for (const TreeRecord& record : ordered) {
    if (!HasHierarchyLevel(record)) continue;
    // Hierarchy order puts a parent before its children, so a child finds its parent's item here.
    // A top record finds none and goes under the root.
    auto parent = items->find(record.parent_id);
    const std::string text = base::CutGbk(record.name, kMaxItemText);
    const ui::HTREEITEM item = tree->InsertItem(text.c_str(), parent != items->end() ? parent->second : ui::TVI_ROOT);
    (*items)[record.id] = item;
    if (selected_id != 0 && record.id == selected_id) {
      attrs.SetTextColor(tree, static_cast<int32_t>(item), kReselectedText);
      attrs.SetBkColor(tree, static_cast<int32_t>(item), kReselectedBack);
      reselected = item;
    }
    // This has to follow the selection colours, because the later text colour replaces the earlier
    // one.
    if (record.color != -1)
      attrs.SetTextColor(tree, static_cast<int32_t>(item), static_cast<ui::COLORREF>(record.color));
    // The next refill reads this id back to find the selected record again.
    tree->SetItemData(item, record.id);
  }
  return reselected;
}

// Rebuilds `tree` from `records`, guarded by refill byte `flag`.
void RefillTree(ui::CUiTreeView* tree, std::vector<TreeRecord> records, int flag) {
  const std::vector<TreeRecord> ordered = OrderHierarchy(records);
  // Read before the tree is emptied, since the item and its data are gone afterwards. An id of 0
  // stands for no selection.
  const ui::HTREEITEM selected = tree->GetSelectedItem();
  const int32_t selected_id = selected != 0 ? static_cast<int32_t>(tree->GetItemData(selected)) : 0;

  // Attributes are stored per item, so the old entries go before new items are given theirs.
  CTreeItemAttrTable::Instance().RemoveAll(tree);
  SetRefillFlag(flag, 1);
  tree->SetRedraw(false);
  tree->DeleteAllItems();
  std::map<int32_t, ui::HTREEITEM> items;
  const ui::HTREEITEM reselected = InsertRecords(tree, ordered, selected_id, &items);
  // Expanding waits until everything is inserted, so that each item already has its children.
  for (const auto& [id, item] : items) tree->Expand(item, ui::TVE_EXPAND);  // ascending id
  SetRefillFlag(flag, 0);

  if (reselected != 0) {
    tree->SelectItem(reselected);
    if (!CCtrlHelper::IsTreeItemVisible(*tree, reselected)) tree->EnsureVisible(reselected);
  }
  tree->SetRedraw(true);
}

void RefillCategories(GuiDataListener* listener, void* data, int32_t kind) {
  if (listener == nullptr || listener->owner == nullptr || data == nullptr) return;
  const auto& list = static_cast<VEC_BillType*>(data)->vec_bill_type;
  // Only categories of `kind` reach the ordering. One whose parent is of the other kind thus has a
  // missing parent, gets no level and is not shown.
  RefillTree(static_cast<CStyledTreeCtrl*>(listener->owner),
             TreeRecordsOf(list, [kind](const BillType& c) { return c.type == kind; }), kRefillCategoryTree);
}

}  // namespace

void FillIncomeTypeTree(GuiDataListener* listener, const MdClassDef*, void* data) {
  RefillCategories(listener, data, BT_TYPE_INCOME);
}

void FillExpenseTypeTree(GuiDataListener* listener, const MdClassDef*, void* data) {
  RefillCategories(listener, data, BT_TYPE_EXPENSE);
}

void FillProjectTreeStyled(GuiDataListener* listener, const MdClassDef*, void* data) {
  if (listener == nullptr || listener->owner == nullptr || data == nullptr) return;
  const auto& list = static_cast<VEC_ProjectInfo*>(data)->vec_project;
  RefillTree(static_cast<CStyledTreeCtrl*>(listener->owner),
             TreeRecordsOf(list, [](const ProjectInfo&) { return true; }), kRefillProjectTree);
}
