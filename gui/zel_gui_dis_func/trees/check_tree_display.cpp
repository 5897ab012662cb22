/*
 * Turns pool items into the trees of check combo boxes. Each fill function takes the combo from
 * the listener and returns before touching it when the combo or the data is null. The item's list
 * is then filtered into ordered TreeRecords, which a CCheckTreeRefill inserts. Constructing that
 * object already empties the tree, so the records are prepared first and Finish has to come last
 * to set the button text.
 */
#include "gui/zel_gui_dis_func/trees/check_tree_display.h"

#include "gui/zel_gui_dis_func/trees/check_tree_refill.h"
#include "gui/zel_gui_dis_func/trees/hierarchy_order.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"

using dis_func::CCheckTreeRefill;
using dis_func::TreeRecord;
using dis_func::TreeRecordsOf;

namespace {

CCheckComboBox* ComboOf(const GuiDataListener* listener) {
  // The cast is unchecked: a listener subscribed with one of these functions must have a
  // CCheckComboBox as its owner.
  return listener == nullptr ? nullptr : static_cast<CCheckComboBox*>(listener->owner);
}

// With `all` set, `kind` is ignored. The filter runs before the ordering, so a category whose
// parent is of another kind reaches OrderHierarchy without that parent.
std::vector<TreeRecord> OrderedCategories(const std::vector<BillType>& list, bool all, int32_t kind) {
  return OrderHierarchy(TreeRecordsOf(list, [&](const BillType& c) { return all || c.type == kind; }));
}

std::vector<TreeRecord> OrderedProjects(const std::vector<ProjectInfo>& list) {
  return OrderHierarchy(TreeRecordsOf(list, [](const ProjectInfo&) { return true; }));
}

// Fills `combo`'s tree with `ordered` under the root, no fixed item.
void FillUnderRoot(CCheckComboBox* combo, const GuiDataListener* listener, const std::vector<TreeRecord>& ordered,
                   bool skip_none_child, bool first_default) {
  CCheckTreeRefill refill(combo);
  refill.AddRecords(
      ordered, [](const TreeRecord&) { return ui::TVI_ROOT; }, skip_none_child);
  refill.Finish(listener, first_default);
}

}  // namespace

void FillBillTypeCheckTree(GuiDataListener* listener, const MdClassDef*, void* data) {
  CCheckComboBox* combo = ComboOf(listener);
  if (combo == nullptr || data == nullptr) return;
  const auto* item = static_cast<ComboBillType*>(data);
  FillUnderRoot(combo, listener, OrderedCategories(item->vec_bill_type, false, item->bt_type), false, true);
}

void FillBillTypeCheckTreeAll(GuiDataListener* listener, const MdClassDef*, void* data) {
  CCheckComboBox* combo = ComboOf(listener);
  if (combo == nullptr || data == nullptr) return;
  const auto ordered = OrderedCategories(static_cast<VEC_BillType*>(data)->vec_bill_type, true, 0);
  CCheckTreeRefill refill(combo);
  // Added first, so it is the first root item and thereby the text Finish shows as the default.
  const ui::HTREEITEM all = refill.AddFixed("所有", ui::TVI_ROOT);
  const ui::HTREEITEM income = refill.AddFixed("收入类别", all);
  const ui::HTREEITEM expense = refill.AddFixed("支出类别", all);
  refill.AddRecords(
      ordered,
      [&](const TreeRecord& r) -> ui::HTREEITEM {
        // The type counts just for a record whose parent is not in the tree, except that 0 drops
        // the record outright. An income child of a dropped record therefore lands directly under
        // "收入类别".
        if (r.type == BT_TYPE_INCOME) return income;
        return r.type == BT_TYPE_EXPENSE ? expense : 0;
      },
      false);
  refill.Finish(listener, true);
}

void FillProjectCheckTree(GuiDataListener* listener, const MdClassDef*, void* data) {
  CCheckComboBox* combo = ComboOf(listener);
  if (combo == nullptr || data == nullptr) return;
  FillUnderRoot(combo, listener, OrderedProjects(static_cast<VEC_ProjectInfo*>(data)->vec_project), false, true);
}

void FillProjectCheckTreeAll(GuiDataListener* listener, const MdClassDef*, void* data) {
  CCheckComboBox* combo = ComboOf(listener);
  if (combo == nullptr || data == nullptr) return;
  const auto ordered = OrderedProjects(static_cast<VEC_ProjectInfo*>(data)->vec_project);
  CCheckTreeRefill refill(combo);
  refill.AddFixed("所有", ui::TVI_ROOT);  // top projects follow it as its siblings
  refill.AddRecords(
      ordered, [](const TreeRecord&) { return ui::TVI_ROOT; }, false);
  refill.Finish(listener, true);
}

void FillBillTypeTree(GuiDataListener* listener, const MdClassDef*, void* data) {
  CCheckComboBox* combo = ComboOf(listener);
  if (combo == nullptr || data == nullptr) return;
  // Read at each fill, so a changed user value takes effect with the next notification.
  const int32_t kind = combo->GetUserValue() == BT_TYPE_INCOME ? BT_TYPE_INCOME : BT_TYPE_EXPENSE;
  FillUnderRoot(combo, listener, OrderedCategories(static_cast<VEC_BillType*>(data)->vec_bill_type, false, kind), true,
                false);
}

void FillProjectTree(GuiDataListener* listener, const MdClassDef*, void* data) {
  CCheckComboBox* combo = ComboOf(listener);
  if (combo == nullptr || data == nullptr) return;
  // A project skipped for its flag does not take its children with it: their parent has no item,
  // so they move up to the root.
  FillUnderRoot(combo, listener, OrderedProjects(static_cast<VEC_ProjectInfo*>(data)->vec_project), true, false);
}
