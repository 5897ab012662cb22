#include "gui/master/mgr_tree_page.h"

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

void SelectClickedItem(ui::CUiTreeView& tree, const ui::UiNotify& notify) {
  const ui::HTREEITEM item = static_cast<const ui::UiNmTreeView&>(notify).item_new;
  if (item != 0 && item != tree.GetSelectedItem()) tree.SelectItem(item);
}

}  // namespace master_page
