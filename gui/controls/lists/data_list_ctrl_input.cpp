// The hover tip and the keyboard.

#include <algorithm>
#include <cstring>

#include "gui/controls/lists/data_list_ctrl.h"
#include "ui/windows/ui_keys.h"

namespace {
constexpr int kHoverMs = 500;
}  // namespace

void CDataListCtrl::OnMouseMove(uint32_t flags, ui::UiPoint p) {
  // The flag keeps a pending request from being restarted on every move. Hover and leave both
  // clear it, so the next move arms tracking again and another cell can tip without the mouse
  // leaving the list first.
  if (!mouse_tracking_) mouse_tracking_ = TrackMouse(kHoverMs);
  ui::CUiListView::OnMouseMove(flags, p);
}

void CDataListCtrl::OnMouseLeave() { mouse_tracking_ = false; }

void CDataListCtrl::OnMouseHover(uint32_t, ui::UiPoint p) {
  mouse_tracking_ = false;
  uint32_t hit = 0;
  int column = 0;
  const int row = HitTest(p, &hit, &column);
  if (row < 0 || (hit & ui::LVHT_ONITEM) == 0) return;
  // A cell that has tipped stays silent until OnPreTranslate takes its tip down and sets tip_row_
  // to -1, or another cell tips.
  if (row == tip_row_ && column == tip_column_) return;
  ui::UiRect cell;
  if (!GetCellRect(row, column, ui::LVIR_LABEL, &cell)) return;
  const std::string text = CellText255(row, column);
  const int text_width = std::min(MeasureText(text.c_str()), cell.Width());
  // Only the part of the cell under the text tips: in a right-aligned cell from 100 to 180 with
  // text 30 wide, that is 150 to 180.
  ui::UiRect covered = cell;
  switch (GetColumnFormat(column)) {
    case ui::LVCFMT_RIGHT: covered.left = cell.right - text_width; break;
    case ui::LVCFMT_CENTER:
      covered.left = cell.left + (cell.Width() - text_width) / 2;
      covered.right = covered.left + text_width;
      break;
    default: covered.right = cell.left + text_width; break;
  }
  if (!covered.Contains(p) || !pop_tip_ || tip_fn_ == nullptr) return;
  // CellText255 returns at most 255 bytes, so the text and its terminator fit the 256 bytes of
  // tip_text_.
  std::memcpy(tip_text_, text.c_str(), text.size() + 1);
  tip_fn_(0, this, row, column, tip_text_, &covered);
  tip_row_ = row;
  tip_column_ = column;
  tip_state_ = kListTipShown;
}

bool CDataListCtrl::OnPreTranslate(const ui::UiMsg& msg) {
  const bool input = msg.message == ui::WM_KEYDOWN || msg.message == ui::WM_CHAR || msg.message == ui::WM_LBUTTONDOWN ||
                     msg.message == ui::WM_RBUTTONDOWN;
  if (input && pop_tip_ && tip_state_ == kListTipShown && tip_fn_ != nullptr) {
    // A false answer leaves the tip counted as shown, so the next key or click asks again.
    if (tip_fn_(1, this, tip_row_, tip_column_, tip_text_, nullptr)) {
      tip_state_ = kListTipHidden;
      tip_row_ = -1;
    }
  }
  return ui::CUiListView::OnPreTranslate(msg);  // processed as usual
}

void CDataListCtrl::OnKeyDown(int vk) {
  if (vk == 'A' && ui::UiIsKeyDown(ui::VK_CONTROL)) SetItemState(-1, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
  ui::CUiListView::OnKeyDown(vk);
}
