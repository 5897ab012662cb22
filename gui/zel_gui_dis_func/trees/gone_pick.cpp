/*
 * Reads the pick of either kind of picker and puts a pick back as an extra item.
 * RefillKeepingGonePick calls PickOf before the refill, while the old items still exist, and
 * ShowGonePick after it, once the record proves to be gone from the list.
 */
#include "gui/zel_gui_dis_func/trees/gone_pick.h"

#include "gui/controls/helpers/ctrl_helper.h"

namespace dis_func {

namespace {

// A combo box item's data holds an id as its 32 bits (combo_refill.h); a
// tree item's holds the id itself (check_tree_refill.h).
uintptr_t DataOf(int32_t id) { return static_cast<uintptr_t>(static_cast<uint32_t>(id)); }
// Undoes DataOf, sign included: -5 is stored as 0xFFFFFFFB and comes back as -5.
int32_t IdOf(uintptr_t data) { return static_cast<int32_t>(static_cast<uint32_t>(data)); }

}  // namespace

Pick PickOf(CCheckComboBox& combo) {
  Pick pick;
  pick.text = combo.GetWindowText();
  if (pick.text.empty()) return pick;
  ui::CUiTreeView& tree = *combo.GetTreeCtrl();
  const ui::HTREEITEM item = CCtrlHelper::FindTreeItemByText(tree, pick.text.c_str(), ui::TVI_ROOT);
  if (item != 0) pick.id = static_cast<int32_t>(tree.GetItemData(item));
  return pick;
}

Pick PickOf(const ui::CUiComboBox& combo) {
  Pick pick;
  const int selected = combo.GetCurSel();
  // The untouched Pick has id 0, so RefillKeepingGonePick does no more than the plain fill.
  if (selected == ui::CB_ERR) return pick;
  pick.text = combo.GetLBText(selected);
  pick.id = IdOf(combo.GetItemData(selected));
  return pick;
}

void ShowGonePick(CCheckComboBox* combo, int32_t id, const std::string& text) {
  ui::CUiTreeView& tree = *combo->GetTreeCtrl();
  const ui::HTREEITEM item = tree.InsertItem(text.c_str(), ui::TVI_ROOT);
  tree.SetItemData(item, id);
  combo->SetWindowText(text.c_str());
}

void ShowGonePick(ui::CUiComboBox* combo, int32_t id, const std::string& text) {
  const int item = combo->AddString(text.c_str());
  combo->SetItemData(item, DataOf(id));
  combo->SetCurSel(item);
}

}  // namespace dis_func
