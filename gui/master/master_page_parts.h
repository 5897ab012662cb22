#pragma once
// What the account and person pages share: the form's text reads, the
// record a list row stands for (by the id the list fillers store as the
// row's item data, so a sorted list still maps each row to its record), the
// row's context menu, the delete question and the navigation request.
// User-interface thread only.

#include <cstdint>
#include <string>
#include <vector>

class CDataListCtrl;

namespace ui {
class CUiComboBox;
class CUiWindow;
}  // namespace ui

namespace master_page {

// The text of child `id` of `page`, cut to `bytes` - 1 bytes on a whole GBK
// character (a buffer of `bytes` keeps one byte for its terminator).
std::string ReadText(const ui::CUiWindow& page, int id, size_t bytes);

// An amount typed by the user: its number, 0 for a text that is no finite
// number.
double ReadAmount(const std::string& text);

// A stored time value (local wall-clock seconds) as "YYYY-MM-DD hh:mm:ss",
// broken down as UTC: the value is the local clock already.
std::string TimeText(int64_t value);

// The item data (record id) of the first selected row; false without a
// selected row.
bool FirstSelectedId(const CDataListCtrl& list, int32_t* id);

// The record of `records` whose id is `id`, null when none.
template <class Record>
const Record* RecordWithId(const std::vector<Record>& records, int32_t id) {
  for (const Record& record : records)
    if (record.id == id) return &record;
  return nullptr;
}

// Selects in `combo` the item equal to `text`, else the first that begins
// with it, else none.
void SelectByText(ui::CUiComboBox& combo, const char* text);

// Shows menu 151 at the cursor, owned by `page`: 删除选中项 greyed without a
// selected row, 显示颜色 always (it belongs to the bill lists).
void ShowListMenu(ui::CUiWindow* page, const CDataListCtrl& list);

// Asks "你是否确定要删除选定的 N 条记录?" in the box "删除确认"; true on OK.
bool ConfirmDelete(ui::CUiWindow* page, int count);

// Deletes trailing rows until `list` holds at most `records` rows.
void TrimRows(CDataListCtrl& list, size_t records);

// Asks the navigation for the page of navigation kind `kind` and record `id`.
void PostNavigation(int32_t kind, int32_t id);

}  // namespace master_page
