/*
 * Brings the controls of a tree-based page into line with the record it shows, and turns mouse
 * actions on the tree into a selection or a navigation request. The functions hold no state:
 * callers pass in the controls and the record's values, and tree text colours go to the shared
 * CTreeItemAttrTable under tree and item. The colour and the name are compared with the control
 * first, so showing the same record again leaves them alone.
 */
#include "gui/master/mgr_tree_page.h"

#include <vector>

#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/kit/tree_item_attr_table.h"
#include "gui/zel_gui_dis_func/pages/master_page_parts.h"

namespace master_page {

void ShowArrows(CGdipButton& up, CGdipButton& down, int32_t id, uint16_t position) {
  const bool can_up = id != 0 && position != kFirstSibling;
  const bool can_down = id != 0 && position != kLastSibling;
  if (up.IsWindowEnabled() != can_up) up.EnableWindow(can_up);
  if (down.IsWindowEnabled() != can_down) down.EnableWindow(can_down);
  up.Invalidate();
  down.Invalidate();
}

void ShowColor(CColorPaletteButton& button, int32_t id, int32_t color) {
  const bool white = id == 0 || color == -1;
  const ui::COLORREF shown = white ? ui::RGB(255, 255, 255) : static_cast<ui::COLORREF>(color);
  // GetColor answers -1 for white; an unchanged colour posts nothing.
  if (button.GetColor() != (white ? -1 : static_cast<int32_t>(shown))) button.SetColor(shown);
}

void ShowEditName(ui::CUiEdit& edit, const char* text) {
  if (edit.GetWindowText() == text) return;
  edit.SetWindowText(text);
  edit.CaretToEnd();
}

void ShowParent(ui::CUiButton& check, CCheckComboBox& picker, int32_t parent_id, const char* parent_name) {
  check.SetCheck(parent_id > 0 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
  check.EnableWindow(picker.GetTreeCtrl()->GetCount() > 0);
  picker.EnableWindow(parent_id > 0);
  picker.SetWindowText(parent_name);
}

void SelectClickedItem(ui::CUiTreeView& tree, const ui::UiNotify& notify) {
  const ui::HTREEITEM item = static_cast<const ui::UiNmTreeView&>(notify).item_new;
  if (item != 0 && item != tree.GetSelectedItem()) tree.SelectItem(item);
}

void RestoreLeftItem(ui::CUiTreeView& tree, ui::HTREEITEM item, int32_t color) {
  // The old entry goes first in every case: a record without a colour must end with no entry,
  // since -1 is a mark and not a colour to draw.
  CTreeItemAttrTable::Instance().Remove(&tree, static_cast<int32_t>(item));
  if (color != -1)
    CTreeItemAttrTable::Instance().SetTextColor(&tree, static_cast<int32_t>(item), static_cast<ui::COLORREF>(color));
}

ui::HTREEITEM ItemOfRecord(const ui::CUiTreeView& tree, int32_t id) {
  std::vector<ui::HTREEITEM> items;
  // Collecting from the root lets the search reach nested items and not just the top level.
  CCtrlHelper::CollectTreeItems(tree, ui::TVI_ROOT, &items);
  for (const ui::HTREEITEM item : items) {
    if (static_cast<int32_t>(tree.GetItemData(item)) == id) return item;
  }
  return 0;
}

void OpenSelectedBillPage(const ui::CUiTreeView& tree, int32_t kind) {
  const ui::HTREEITEM selected = tree.GetSelectedItem();
  if (selected != 0) PostNavigation(kind, static_cast<int32_t>(tree.GetItemData(selected)));
}

}  // namespace master_page
