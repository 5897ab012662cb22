// Keeping the selection on its records while the rows are refilled.

#include <algorithm>
#include <utility>

#include "gui/controls/lists/data_list_ctrl.h"

std::vector<int> CDataListCtrl::SelectedRows() const {
  std::vector<int> rows;
  for (int row = GetNextItem(-1, ui::LVNI_SELECTED); row >= 0; row = GetNextItem(row, ui::LVNI_SELECTED))
    rows.push_back(row);
  return rows;
}

int32_t CDataListCtrl::GetRowId(int row) const {
  return row >= 0 && static_cast<size_t>(row) < row_ids_.size() ? row_ids_[static_cast<size_t>(row)] : 0;
}

std::vector<int32_t> CDataListCtrl::GetSelectedIds() const {
  std::vector<int32_t> ids;
  for (int row : SelectedRows()) {
    if (const int32_t id = GetRowId(row); id != 0) ids.push_back(id);
  }
  return ids;
}

void CDataListCtrl::BeginRefill() {
  if (refilling_) return;
  refilling_ = true;
  rows_before_ = SelectedRows();
  kept_ids_ = GetSelectedIds();
  std::sort(kept_ids_.begin(), kept_ids_.end());
  kept_focus_ = GetRowId(GetNextItem(-1, ui::LVNI_FOCUSED));
}

void CDataListCtrl::EndRefill(std::vector<int32_t> ids) {
  row_ids_ = std::move(ids);
  if (!refilling_) return;
  int focus_row = -1;
  for (int row = 0; row < GetItemCount(); ++row) {
    const int32_t id = GetRowId(row);
    const bool chosen = id != 0 && std::binary_search(kept_ids_.begin(), kept_ids_.end(), id);
    if (chosen != ((GetItemState(row, ui::LVIS_SELECTED) & ui::LVIS_SELECTED) != 0))
      SetItemState(row, chosen ? uint32_t{ui::LVIS_SELECTED} : 0u, ui::LVIS_SELECTED);
    if (focus_row < 0 && kept_focus_ != 0 && id == kept_focus_) focus_row = row;
  }
  const int focused = GetNextItem(-1, ui::LVNI_FOCUSED);
  if (focus_row >= 0 && focus_row != focused) {
    SetItemState(focus_row, ui::LVIS_FOCUSED, ui::LVIS_FOCUSED);
  } else if (focus_row < 0 && focused >= 0 && kept_focus_ != 0) {
    // The focused record is gone: no row keeps a focus it never had.
    SetItemState(focused, 0, ui::LVIS_FOCUSED);
  }
  refilling_ = false;
  kept_ids_.clear();
  // Pages read the selection when told; they are told once, of the end.
  if (SelectedRows() != rows_before_) NotifyChanged(-1, 0, 0);
  rows_before_.clear();
}
