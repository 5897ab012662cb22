#pragma once
// What the record pages share (the master data and the administration):
// the form's text reads, the edit buttons, the outcome of a change, the
// record stamps, the record a list row stands for (by the id
// the list fillers store as the row's item data, so a sorted list still maps
// each row to its record), the row's context menu, the delete question and
// the navigation request. User-interface thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/time/local_now.h"
#include "gui/zel_gui_dis_func/lists/cell_text.h"
#include "gui/zel_gui_dis_func/trees/combo_refill.h"

class CDataListCtrl;

namespace ui {
class CUiComboBox;
class CUiWindow;
}  // namespace ui

namespace master_page {

// The ids every record form gives its edit buttons and record stamps.
constexpr int kBtnAdd = 1016, kBtnModify = 1012, kBtnDelete = 1011;
constexpr int kTextCreator = 1125, kTextCreated = 1126, kTextModifier = 1128, kTextModified = 1130;

// The text of child `id` of `page`, cut to `bytes` - 1 bytes on a whole GBK
// character (a buffer of `bytes` keeps one byte for its terminator).
std::string ReadText(const ui::CUiWindow& page, int id, size_t bytes);
// Whether the name field `id` of `page` (read as ReadText reads it) holds a
// name, blanks around it aside (base/text/blank_trim.h, as the user object
// takes names); when not, says `needed` (what to fill in) in a box: the
// user object would answer only 错误的参数.
bool NameGiven(ui::CUiWindow& page, int id, size_t bytes, const char* needed);

// A stored time value (local wall-clock seconds) as "YYYY-MM-DD hh:mm:ss",
// broken down as UTC: the value is the local clock already.
std::string TimeText(int64_t value);

// 修改 usable for a stored record (id not 0) that may be changed and whose
// typed name no other record holds; 删除 for a stored record that may be
// deleted (the entity flags 2 and 4 forbid).
void ShowEditButtons(ui::CUiWindow& page, int32_t id, int32_t entity_flag, bool name_free);

// The end of a change that returned `code`: `refresh` when it succeeded
// (0), then the result box either way.
void Conclude(ui::CUiWindow* page, int32_t code, const std::function<void()>& refresh = {});
// The same for a change made through the user object (g_curUser): a refusal
// shows the reason it gave (get_extend_err_description) when it gave one.
void ConcludeUserCall(ui::CUiWindow* page, int32_t code, const std::function<void()>& refresh = {});

// Who made a record and when, who changed it last and when, in the form's
// four texts.
void ShowStampTexts(ui::CUiWindow& page, const std::string& creator, int64_t created, const std::string& modifier,
                    int64_t modified);
template <class Record>
void ShowStamps(ui::CUiWindow& page, const Record& record) {
  ShowStampTexts(page, base::FieldText(record.creator), record.t_create, base::FieldText(record.modifier),
                 record.t_last_modify);
}

// The item data (record id) of the first selected row; false without a
// selected row.
bool FirstSelectedId(const CDataListCtrl& list, int32_t* id);

// The record ids (item data) of the selected rows of `list`, top down, into
// *ids when they differ from *last, which then takes them; false when they
// are the ones taken last. Records, not rows: a refill moves records
// between rows.
bool TakeNewSelection(const CDataListCtrl& list, std::vector<int32_t>* last, std::vector<int32_t>* ids);

// The record of the first of `ids`; without one, a new record made and
// changed now.
template <class Record>
Record ChosenOrNew(const std::vector<int32_t>& ids, const std::vector<Record>* records) {
  const Record* chosen = nullptr;
  if (!ids.empty() && records != nullptr) chosen = dis_func::RecordWithId(*records, ids.front());
  if (chosen != nullptr) return *chosen;
  Record fresh{};
  fresh.t_create = fresh.t_last_modify = base::LocalNow();
  return fresh;
}

// Selects in `combo` the item equal to `text` (FindComboItem), else none.
void SelectByText(ui::CUiComboBox& combo, const char* text);

// Shows menu 151 at the cursor, owned by `page`: 删除选中项 greyed without a
// selected row, 显示颜色 always (it belongs to the bill lists).
void ShowListMenu(ui::CUiWindow* page, const CDataListCtrl& list);

// Asks "你是否确定要删除选定的 N 条记录?" in the box "删除确认"; true on OK.
bool ConfirmDelete(ui::CUiWindow* page, int count);

// Asks for one record, then deletes record `id` through `remove`, a call of
// the user object; a refused delete shows its result (the reason the user
// object gave, such as the bills that still use the record, when it gave
// one). True when the record was deleted.
bool ConfirmAndDelete(ui::CUiWindow* page, int32_t id, const std::function<int32_t(int32_t)>& remove);

// Deletes trailing rows until `list` holds at most `records` rows.
void TrimRows(CDataListCtrl& list, size_t records);

// Asks the navigation for the page of navigation kind `kind` and record `id`.
void PostNavigation(int32_t kind, int32_t id);

// Asks for the page of the first selected row's record, when `records`
// holds it.
template <class Record>
void NavigateToSelected(const CDataListCtrl& list, const std::vector<Record>* records, int32_t kind) {
  int32_t id = 0;
  if (records != nullptr && FirstSelectedId(list, &id) && dis_func::RecordWithId(*records, id) != nullptr)
    PostNavigation(kind, id);
}

}  // namespace master_page
