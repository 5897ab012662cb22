// Column widths that follow the list's width, and the header's dividers.

#include <algorithm>
#include <string>
#include <vector>

#include "gui/controls/lists/data_list_ctrl.h"
#include "ui/windows/ui_sys.h"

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
  const int count = std::min(GetColumnCount(), static_cast<int>(slots_.size()));
  const int last = static_cast<int>(slots_.size()) - 1;
  std::vector<int> floors(static_cast<size_t>(count), 0);
  int shown = 0;
  for (int p = 0; p < count; ++p) {
    if (slots_[p].hidden) continue;
    floors[p] = WholeWidth(p);
    ++shown;
  }
  if (shown == 0) return;
  // A column whose share falls below its floor keeps the floor and leaves
  // the sharing; the others share what is left, until no share falls short.
  std::vector<bool> held(static_cast<size_t>(count), false);
  std::vector<int> widths(static_cast<size_t>(count), 0);
  for (bool again = true; again;) {
    again = false;
    int rest = available;
    int rate_sum = 0;
    int open = 0;
    for (int p = 0; p < count; ++p) {
      if (slots_[p].hidden) continue;
      if (held[p]) {
        rest -= floors[p] + (p == last ? 4 : 0);  // the room the last slot leaves
      } else {
        rate_sum += ColumnOfIndex(slots_[p].index)->width_rate;
        ++open;
      }
    }
    int given = 0;
    for (int p = 0; p < count; ++p) {
      if (slots_[p].hidden) continue;
      int width = floors[p];
      if (!held[p]) {
        if (p == last) {
          width = available - given - 4;
        } else if (rate_sum > 0) {
          width = static_cast<int>(static_cast<double>(ColumnOfIndex(slots_[p].index)->width_rate) * rest / rate_sum);
        } else {
          width = rest / open;  // no rates: equal shares
        }
        width = std::max(width, 0);
        if (width < floors[p]) held[p] = again = true;
      }
      widths[p] = std::max(width, floors[p]);
      given += widths[p];
    }
  }
  SetRedraw(false);
  for (int p = 0; p < count; ++p) {
    if (!slots_[p].hidden && GetColumnWidth(p) != widths[p]) SetColumnWidth(p, widths[p]);
  }
  SetRedraw(true);
}

int CDataListCtrl::WholeWidth(int pos) {
  int need = (GetListStyle() & ui::LVS_NOCOLUMNHEADER) ? 0 : ColumnWidthFor(GetColumnText(pos).c_str());
  if (whole_fn_ != nullptr) need = std::max(need, ColumnWidthFor(whole_fn_(this, slots_[pos].index).c_str()));
  return need;
}

void CDataListCtrl::SetWholeTextCallback(ListWholeTextFn fn) {
  whole_fn_ = fn;
  if (auto_range_) StartRefit();
}

std::string CDataListCtrl::LongestText(int field) {
  const int column = FindColumnByField(field);
  std::string longest;
  if (column < 0 || column >= GetColumnCount()) return longest;
  for (int row = 0; row < GetItemCount(); ++row) {
    std::string text = GetItemText(row, column);
    if (text.size() > longest.size()) longest = std::move(text);
  }
  return longest;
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
