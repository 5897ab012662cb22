// Column widths that follow the list's width, and the header's dividers.

#include "gui/controls/data_list_ctrl.h"
#include "ui/ui_sys.h"

namespace {
constexpr uintptr_t kRefitTimer = 0;
}  // namespace

void CDataListCtrl::StartRefit() {
  // A zero-delay timer: a burst of resizes refits once.
  if (IsWindow()) SetTimer(kRefitTimer, 0);
}

void CDataListCtrl::OnTimer(uintptr_t id) {
  if (id != kRefitTimer) return ui::CUiListView::OnTimer(id);
  KillTimer(kRefitTimer);
  FitColumnWidths();
}

void CDataListCtrl::OnSize(int cx, int cy) {
  ui::CUiListView::OnSize(cx, cy);
  if (!auto_range_ || tracking_) return;
  const ui::UiRect now = GetWindowRect();
  if (now.Width() == last_rect_.Width() && now.Height() == last_rect_.Height()) return;
  last_rect_ = now;
  StartRefit();
}

void CDataListCtrl::FitColumnWidths() {
  // A list made at its final size and never resized since has recorded no
  // size: fit it to the one it has rather than to nothing.
  if (last_rect_.Width() <= 0 && IsWindow()) last_rect_ = GetWindowRect();
  int available = last_rect_.Width();
  const int rows = GetItemCount();
  if (rows > 0 && last_rect_.Height() < rows * GetRowHeight())
    available -= ui::UiSys::GetSystemMetrics(ui::SM_CXVSCROLL);
  int rate_sum = 0;
  int shown = 0;
  for (const Slot& slot : slots_) {
    if (slot.hidden) continue;
    rate_sum += ColumnOfIndex(slot.index)->width_rate;
    ++shown;
  }
  if (shown == 0) return;
  SetRedraw(false);
  const int last = static_cast<int>(slots_.size()) - 1;
  int given = 0;
  for (int p = 0; p <= last && p < GetColumnCount(); ++p) {
    if (slots_[p].hidden) continue;
    int width = 0;
    if (p == last) {
      width = available - given - 4;
    } else if (rate_sum > 0) {
      width = static_cast<int>(static_cast<double>(ColumnOfIndex(slots_[p].index)->width_rate) * available / rate_sum);
    } else {
      width = available / shown;  // no rates: equal shares
    }
    if (width < 0) width = 0;
    given += width;
    if (GetColumnWidth(p) != width) SetColumnWidth(p, width);
  }
  SetRedraw(true);
}

bool CDataListCtrl::OnHeaderNotify(ui::UiNmHeader& header) {
  if (header.code == ui::HDN_ENDTRACK) {
    tracking_ = false;
    if (!auto_range_) return false;
    StartRefit();
    return true;
  }
  // A refused drag never ends, so it leaves the flag clear: otherwise the
  // list would never refit again.
  if (header.item >= 0 && header.item < static_cast<int>(slots_.size()) && slots_[header.item].hidden) {
    header.result = 1;
    return true;
  }
  tracking_ = true;
  return false;
}
