#include "gui/zel_gui_dis_func/lists/bill_list_pop_tip.h"

#include <cstdio>

#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/data/list_callback_registry.h"
#include "gui/kit/dlg_base.h"
#include "gui/kit/gui_manager.h"
#include "gui/zel_gui_dis_func/lists/stat_popup_tip.h"
#include "ui/windows/ui_sys.h"

namespace {

// The pop-up's lower left lies this far left of the text's right end and
// below its top.
constexpr int kOverlap = 5;

// The bill fields with a tip: account, project, category and person.
bool HasTip(int field) { return field == 1 || field == 2 || field == 3 || field == 6; }

// Where the pop-up of `size` stands over `text` of `list`, in screen
// coordinates: above the text, overlapping it; to the left of that point
// when it would pass the right edge of the screen the point lies on.
ui::UiRect TipPlace(const CDataListCtrl& list, const ui::UiRect& text, const ui::UiRect& size) {
  const int width = size.Width();
  const int height = size.Height();
  const ui::UiPoint anchor = list.ClientToScreen({text.right - kOverlap, text.top + kOverlap});
  ui::UiRect place{anchor.x, anchor.y - height, anchor.x + width, anchor.y};
  if (place.right > ui::UiSys::ScreenRectAt(anchor).right) {
    place.left -= width;
    place.right -= width;
  }
  return place;
}

bool ShowTip(CDataListCtrl* list, int row, int column, const char* text, const ui::UiRect& text_rect) {
  if (!HasTip(list->GetColumnField(column))) return false;
  std::printf("pop at %d, %d, '%s'\n", row, column, text);
  CDlgBase* popup = GetGuiManager()->GetStatPopupDlg();
  popup->MoveWindow(TipPlace(*list, text_rect, popup->GetWindowRect()), true);
  if (auto* tip = dynamic_cast<IStatPopupTip*>(popup)) tip->ShowNotFound(0, text);
  if (!popup->IsWindowVisible()) popup->ShowWindow(ui::SW_SHOW);
  return true;
}

bool HideTip(int row, int column, const char* text) {
  CDlgBase* popup = GetGuiManager()->GetStatPopupDlg();
  if (!popup->IsWindowVisible()) return false;
  // The tip stays while the user points at it.
  if (popup->GetWindowRect().Contains(ui::UiSys::GetCursorPos())) return false;
  std::printf("disable at %d, %d, '%s'\n", row, column, text);
  popup->ShowWindow(ui::SW_HIDE);
  return true;
}

}  // namespace

bool on_br_list_pop_tip(int action, CDataListCtrl* list, int row, int column, const char* text, const void* text_rect) {
  if (text == nullptr) text = "";
  if (action == 0) {
    if (list == nullptr || text_rect == nullptr) return false;
    return ShowTip(list, row, column, text, *static_cast<const ui::UiRect*>(text_rect));
  }
  if (action == 1) return HideTip(row, column, text);
  return true;
}

void RegisterBillListPopTip() { gui_data::RegisterListPopTip("on_br_list_pop_tip", &on_br_list_pop_tip); }
