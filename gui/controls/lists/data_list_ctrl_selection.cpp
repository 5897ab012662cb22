// Keeping the selection on its records while the rows are refilled. The
// list finds its selected and focused rows without walking the others, so
// a refill with nothing chosen reads no id, and one with k rows chosen
// looks at those k rows, and at every row's id only when a chosen record
// left its row.

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "gui/controls/lists/data_list_ctrl.h"

std::vector<int> CDataListCtrl::SelectedRows() const {
  std::vector<int> rows;
  for (int row = GetNextItem(-1, ui::LVNI_SELECTED); row >= 0; row = GetNextItem(row, ui::LVNI_SELECTED))
    rows.push_back(row);
  return rows;
}

ListRowIds CDataListCtrl::RowIds() const {
  // The callback reads the list's pool item, which the list names but does not change.
  if (row_ids_fn_ != nullptr) return row_ids_fn_(const_cast<CDataListCtrl*>(this));
  return ListRowIds{reinterpret_cast<const char*>(row_ids_.data()), sizeof(int32_t), row_ids_.size()};
}

int32_t CDataListCtrl::IdAt(const ListRowIds& ids, int row) const {
  if (row < 0 || static_cast<size_t>(row) >= ids.count || ids.first == nullptr) return 0;
  // A list drawn on demand has no rows past its count.
  if (row_ids_fn_ != nullptr && row >= GetItemCount()) return 0;
  int32_t id = 0;
  std::memcpy(&id, ids.first + static_cast<size_t>(row) * ids.stride, sizeof id);
  return id;
}

int32_t CDataListCtrl::GetRowId(int row) const { return IdAt(RowIds(), row); }

std::vector<int32_t> CDataListCtrl::GetSelectedIds() const {
  const ListRowIds ids = RowIds();
  std::vector<int32_t> chosen;
  for (int row : SelectedRows()) {
    if (const int32_t id = IdAt(ids, row); id != 0) chosen.push_back(id);
  }
  return chosen;
}

void CDataListCtrl::SelectRecordQuietly(int32_t id) {
  const ListRowIds ids = RowIds();
  int row = -1;
  for (int r = 0; id != 0 && r < GetItemCount() && row < 0; ++r) {
    if (IdAt(ids, r) == id) row = r;
  }
  quiet_ = true;
  SetItemState(-1, 0, ui::LVIS_SELECTED);
  if (row >= 0) {
    SetItemState(row, ui::LVIS_SELECTED | ui::LVIS_FOCUSED, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
    EnsureVisible(row);
  }
  quiet_ = false;
}

void CDataListCtrl::BeginRefill() {
  if (refilling_) return;
  refilling_ = true;
  rows_before_ = SelectedRows();
  kept_.clear();
  if (row_ids_fn_ != nullptr) {
    // The rows may show other records by now: the ones chosen were noted.
    for (const auto& [row, id] : chosen_) kept_.push_back(KeptRow{id, row});
    // A focus the list dropped with its rows told nobody.
    const int focused = GetNextItem(-1, ui::LVNI_FOCUSED);
    kept_focus_ = chosen_focus_.row == focused ? chosen_focus_ : KeptRow{0, focused};
  } else {
    const ListRowIds ids = RowIds();
    for (int row : rows_before_) {
      if (const int32_t id = IdAt(ids, row); id != 0) kept_.push_back(KeptRow{id, row});
    }
    const int focused = GetNextItem(-1, ui::LVNI_FOCUSED);
    kept_focus_ = KeptRow{IdAt(ids, focused), focused};
  }
  std::sort(kept_.begin(), kept_.end(), [](const KeptRow& a, const KeptRow& b) { return a.id < b.id; });
}

bool CDataListCtrl::ShowsRecord(const ListRowIds& ids, int row, int32_t id) const {
  return id != 0 && row < GetItemCount() && IdAt(ids, row) == id;
}

bool CDataListCtrl::IsKept(int32_t id) const {
  return std::binary_search(kept_.begin(), kept_.end(), KeptRow{id, 0},
                            [](const KeptRow& a, const KeptRow& b) { return a.id < b.id; });
}

std::vector<int> CDataListCtrl::RowsOfKeptRecords(int* focus_row) const {
  *focus_row = -1;
  if (kept_.empty() && kept_focus_.id == 0) return {};
  const ListRowIds ids = RowIds();
  // A refill mostly leaves a chosen record in its row: those rows first.
  std::vector<int> rows;
  bool all_stayed = true;
  for (const KeptRow& kept : kept_) {
    if (ShowsRecord(ids, kept.row, kept.id)) {
      rows.push_back(kept.row);
    } else {
      all_stayed = false;
    }
  }
  *focus_row = ShowsRecord(ids, kept_focus_.row, kept_focus_.id) ? kept_focus_.row : -1;
  if (all_stayed && (kept_focus_.id == 0 || *focus_row >= 0)) {
    std::sort(rows.begin(), rows.end());
    return rows;
  }
  // A chosen record moved or went: one look at every row's id.
  rows.clear();
  *focus_row = -1;
  const int count = std::min(GetItemCount(), static_cast<int>(std::min<size_t>(ids.count, INT32_MAX)));
  for (int row = 0; row < count; ++row) {
    const int32_t id = IdAt(ids, row);
    if (id == 0) continue;
    if (!kept_.empty() && IsKept(id)) rows.push_back(row);
    if (*focus_row < 0 && id == kept_focus_.id) *focus_row = row;
  }
  return rows;
}

void CDataListCtrl::EndRefill(std::vector<int32_t> ids) {
  row_ids_ = std::move(ids);
  row_ids_fn_ = nullptr;
  chosen_.clear();
  chosen_focus_ = KeptRow{0, -1};
  FinishRefill();
}

void CDataListCtrl::EndRefill(ListRowIdsFn row_ids) {
  row_ids_.clear();
  row_ids_fn_ = row_ids;
  FinishRefill();
}

void CDataListCtrl::FinishRefill() {
  if (!refilling_) {
    if (row_ids_fn_ != nullptr) NoteChosenRecords();
    return;
  }
  int focus_row = -1;
  const std::vector<int> chosen = RowsOfKeptRecords(&focus_row);
  const std::vector<int> selected = SelectedRows();
  // Both are sorted: a row in one of them only changes.
  std::vector<int> changed;
  std::set_symmetric_difference(chosen.begin(), chosen.end(), selected.begin(), selected.end(),
                                std::back_inserter(changed));
  for (int row : changed) {
    const bool on = std::binary_search(chosen.begin(), chosen.end(), row);
    SetItemState(row, on ? uint32_t{ui::LVIS_SELECTED} : 0u, ui::LVIS_SELECTED);
  }
  const int focused = GetNextItem(-1, ui::LVNI_FOCUSED);
  if (focus_row >= 0 && focus_row != focused) {
    SetItemState(focus_row, ui::LVIS_FOCUSED, ui::LVIS_FOCUSED);
  } else if (focus_row < 0 && focused >= 0 && kept_focus_.id != 0) {
    // The focused record is gone: no row keeps a focus it never had.
    SetItemState(focused, 0, ui::LVIS_FOCUSED);
  }
  refilling_ = false;
  kept_.clear();
  if (row_ids_fn_ != nullptr) NoteChosenRecords();
  // Pages read the selection when told; they are told once, of the end.
  if (SelectedRows() != rows_before_) NotifyChanged(-1, 0, 0);
  rows_before_.clear();
}

void CDataListCtrl::NoteChosenRecords() {
  chosen_.clear();
  chosen_focus_ = KeptRow{0, -1};
  const std::vector<int> rows = SelectedRows();
  const int focused = GetNextItem(-1, ui::LVNI_FOCUSED);
  if (rows.empty() && focused < 0) return;
  const ListRowIds ids = RowIds();
  for (int row : rows) {
    if (const int32_t id = IdAt(ids, row); id != 0) chosen_.emplace_hint(chosen_.end(), row, id);
  }
  chosen_focus_ = KeptRow{IdAt(ids, focused), focused};
}

void CDataListCtrl::NoteSelectionChange(const ui::UiNmListView& change) {
  if (row_ids_fn_ == nullptr || refilling_) return;
  const int row = change.item;
  if (row < 0) {
    NoteChosenRecords();  // a range of rows changed
    return;
  }
  const uint32_t flipped = change.old_state ^ change.new_state;
  if (flipped & ui::LVIS_SELECTED) {
    const int32_t id = GetRowId(row);
    if ((change.new_state & ui::LVIS_SELECTED) && id != 0) {
      chosen_[row] = id;
    } else {
      chosen_.erase(row);
    }
  }
  if (flipped & ui::LVIS_FOCUSED) {
    if (change.new_state & ui::LVIS_FOCUSED) {
      chosen_focus_ = KeptRow{GetRowId(row), row};
    } else if (chosen_focus_.row == row) {
      chosen_focus_ = KeptRow{0, -1};
    }
  }
}
