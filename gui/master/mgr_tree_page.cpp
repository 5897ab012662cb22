#include "gui/master/mgr_tree_page.h"

#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "gui/controls/gbk_cut.h"
#include "platform/message_box.h"
#include "ui/ui_modal_hook.h"

namespace master_page {

std::string ReadText(const ui::CUiWindow& page, int id, size_t buffer) {
  const ui::CUiWindow* item = page.GetDlgItem(id);
  return item != nullptr ? gui_controls::CutGbk(item->GetWindowText(), buffer - 1) : std::string();
}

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

void PostEntityPage(int32_t kind, int32_t id) {
  if (CZELSystemWindows* windows = GetZelSystemHooks().windows) windows->PostNavAction(kind, id);
}

bool ConfirmDeleteOne(ui::CUiWindow* owner) {
  char text[64];
  std::snprintf(text, sizeof text, "你是否确定要删除选定的 %d 条记录?", 1);
  return ui::UiMessageBox(owner, text, "删除确认", platform::MB_OKCANCEL | platform::MB_ICONWARNING) == platform::IDOK;
}

}  // namespace master_page
