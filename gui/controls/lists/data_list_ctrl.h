#pragma once
// The report list of every dialog: a column model with a display order and
// hidden columns, widths by rate that follow the list's width, alternating
// row colours with cell, row and column colour entries, a fixed row height,
// sorting on a header click, an owner-data mode drawn through a callback, a
// hover tip callback, Ctrl+A, and the state key under which the list's
// layout and rows are published in the data pool.
//
// Header position p always shows the column of display slot p: display
// callbacks map positions to fields with GetColumnField. Calls before the
// window exists only change members. User-interface thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/data/gui_list_owner.h"
#include "md/gui_src.h"
#include "ui/lists/ui_list_view.h"

namespace ui {
class CUiMemDC;
}

// Kinds of colour entry; a cell entry beats a row entry, which beats a
// column entry.
enum : int { kListColorCell = 64, kListColorRow = 65, kListColorColumn = 66 };

// Tip states.
enum : int { kListTipNone = 0, kListTipShown = 64, kListTipHidden = 65 };

// Row background colours by default.
constexpr ui::COLORREF kListOddRowColor = ui::RGB(255, 255, 255);
constexpr ui::COLORREF kListEvenRowColor = ui::RGB(240, 245, 235);

// Answers the colours of one cell of a list drawn on demand, looked up when
// the cell is painted; false leaves the cell to the row and column entries.
using ListCellColorFn = bool (*)(CDataListCtrl* list, int row, int column, ui::COLORREF* text,
                                 ui::COLORREF* background);

// Answers the widest text the cells of column `field` (a column index) show
// that must never be cut, such as a date, a period or an amount; an empty
// text when they may be cut at their end (a name, a memo).
using ListWholeTextFn = std::string (*)(CDataListCtrl* list, int field);

// Where the records a list drawn on demand shows keep their ids now: the id
// of record i is the int32_t at `first` + i * `stride`, for `count` records.
struct ListRowIds {
  const char* first = nullptr;
  size_t stride = 0;
  size_t count = 0;
};
// Answers where the records `list` shows keep their ids; asked whenever an
// id is read, so the list keeps no pointer into data that may move.
using ListRowIdsFn = ListRowIds (*)(CDataListCtrl* list);

class CDataListCtrl : public ui::CUiListView, public IGuiListOwner {
 public:
  // `state_key` is kept to 63 bytes (whole GBK characters); `row_height`
  // (23 for every list of the client; 0 keeps the list's own) fixes the
  // height of every row; `list_type` tells the data dispatcher which rows
  // and layout the list shows.
  CDataListCtrl(const char* state_key, int row_height, int list_type);
  ~CDataListCtrl() override;

  const char* GetStateKey() const { return state_key_; }
  void SetStateKey(const char* key);
  int32_t GetListType() const override { return list_type_; }

  bool CreateFromItem(ui::CUiWindow* parent, const ui::UiFormItem& item) override;

  // Configuration, in the order the list layout applies it.
  // Replaces the definitions by `columns` (unless null; their display slots
  // go with them), sorted by index, appends one shown slot per definition,
  // and, while the header has no columns, inserts one per definition.
  // Answers true.
  bool SetColumns(const ListColumn_Ex* columns, int count);
  // Each answers whether the value changed. Turning auto range on refits
  // the columns to the list's present width.
  bool SetAutoRange(bool on);
  bool SetAutoSort(bool on);
  // False when `enable` is unchanged; otherwise forgets the tip and stores
  // `enable` (and `fn` when enabling).
  bool SetPopTip(bool enable, ListPopTipFn fn);
  // Makes the list owner-data (also for a null `fn`) and stores `fn`, which
  // then answers every LVN_GETDISPINFO; without one the parent gets it.
  void SetDispInfoCallback(ListDispInfoFn fn);
  // `fn` answers header clicks in place of the built-in sort.
  void SetColumnClickCallback(ListColumnClickFn fn);
  // Shows the columns whose captions are given, in that order (unknown
  // captions skipped), then hides every other column, in index order.
  // Answers the number of display slots.
  int ApplyColumnNames(const std::vector<std::string>& captions);

  // The index of the column shown at header position `pos`.
  int GetColumnField(int pos) const;
  // The header position of the column with `index`, or -1.
  int FindColumnByField(int index) const;
  // Append the captions of all slots (of the shown ones) in display order;
  // answer the vector's new size.
  int GetColumnNames(std::vector<std::string>* names) const;
  int GetShownColumnNames(std::vector<std::string>* names) const;
  // False when unchanged; a hidden column is 0 wide.
  bool SetColumnHidden(int pos, bool hidden);
  bool IsColumnHidden(int pos) const;

  // Colour entries by row and header position; each answers true.
  bool SetCellColor(int row, int column, ui::COLORREF text, ui::COLORREF background);
  bool SetRowColor(int row, ui::COLORREF text, ui::COLORREF background);
  bool SetColumnColor(int column, ui::COLORREF text, ui::COLORREF background);
  void ClearCellColors();
  // `fn` (may be null) colours the cells that have no cell entry; it beats
  // the row and column entries. Kept by ClearCellColors and ClearAll.
  void SetCellColorCallback(ListCellColorFn fn) { color_fn_ = fn; }
  // Drops the colour entries and every row.
  void ClearAll();
  void SetRowColors(ui::COLORREF odd, ui::COLORREF even);

  // The cell's rectangle (LVIR_*); column 0 is cut to its own width.
  bool GetCellRect(int row, int column, int kind, ui::UiRect* rect) const;

  // Sets the shown columns' widths by their rates from the width stored
  // at the last resize; the last slot of the display order takes the rest.
  // No shown column gets narrower than its caption or than the text the
  // whole-text callback names for it: such a column keeps that width, the
  // others share what is left, and columns that need more than the list's
  // width make it scroll sideways.
  void FitColumnWidths();
  // `fn` (may be null) names the texts auto-ranged columns show whole.
  // With auto range, setting it refits: a filler that sets it on every
  // refill keeps the columns wide enough for the new rows.
  void SetWholeTextCallback(ListWholeTextFn fn);
  // The longest text (in bytes; the first of equal ones) of the column of
  // `field` over every row; empty when no column shows the field.
  std::string LongestText(int field);
  // Sorts the stored rows by the texts of header position `column`
  // (numbers when every non-empty cell is one), ascending and descending
  // in turn; rows keep their item data. Nothing with fewer than 2 rows.
  void SortByColumn(int column);

  // Refills that keep the user's choice (data_list_ctrl_selection.cpp).
  // Rows stand for records by the ids the last EndRefill gave. BeginRefill
  // takes the records of the selected rows and of the focused row; until
  // EndRefill the parent hears of no selection change. EndRefill takes the
  // ids of the records the rows now show (row i shows ids[i]; rows past its
  // end and id 0 show none), selects exactly the rows of the records
  // selected before, gives the focus back to its record's row and, when
  // that changed which rows are selected, tells the parent in one
  // LVN_ITEMCHANGED (item -1). A command on the selected rows thus never
  // reaches a record that moved into a selected row. A BeginRefill inside
  // an open refill changes nothing; an EndRefill outside one only takes the
  // ids. A record shows in one row of a list. With nothing chosen a refill
  // reads no id; with k rows chosen it reads theirs, and every row's only
  // when a chosen record left its row.
  void BeginRefill();
  void EndRefill(std::vector<int32_t> ids);
  // The same for a list drawn on demand whose row i shows record i of what
  // `row_ids` (not null) answers, read only when an id is needed. Its data
  // may change before BeginRefill runs, so such a list notes the records of
  // its selected and focused rows whenever they change (LVN_ITEMCHANGED)
  // and at the end of each refill.
  void EndRefill(ListRowIdsFn row_ids);
  // The id of the record row `row` shows; 0 when none is known.
  int32_t GetRowId(int row) const;
  // The ids of the selected rows' records, top down (rows without one left
  // out).
  std::vector<int32_t> GetSelectedIds() const;
  // Puts the selection and the focus on the row of record `id` alone (no
  // row selected when none shows it; `id` 0 clears the selection) and
  // scrolls that row into view. The parent hears of no selection change:
  // it moves the selection onto a record it shows already.
  void SelectRecordQuietly(int32_t id);

  // `text` shortened with "..." (whole GBK characters) so that its width
  // plus `margin` fits `width` in the font of `dc`; valid until the next call.
  const char* EllipsizeText(ui::CUiDC& dc, const char* text, int width, int margin);

 protected:
  bool OnReflect(ui::UiNotify& notify) override;
  bool OnEraseBkgnd(ui::CUiDC& dc) override;
  bool OnReflectDrawItem(ui::UiDrawItem& item) override;
  void OnSize(int cx, int cy) override;
  void OnTimer(uintptr_t id) override;
  void OnMouseMove(uint32_t flags, ui::UiPoint p) override;
  void OnMouseHover(uint32_t flags, ui::UiPoint p) override;
  void OnMouseLeave() override;
  void OnKeyDown(int vk) override;
  bool OnPreTranslate(const ui::UiMsg& msg) override;

 private:
  struct ColorEntry {
    int kind;
    int row;
    int column;
    ui::COLORREF text;
    ui::COLORREF background;
  };
  struct Slot {
    bool hidden;
    int index;  // of the column shown there
  };

  bool SetColorEntry(int kind, int row, int column, ui::COLORREF text, ui::COLORREF background);
  const ColorEntry* FindColorEntry(int kind, int row, int column) const;
  const ListColumn* ColumnOfIndex(int index) const;
  void CustomDraw(ui::UiNmLvCustomDraw& draw);
  bool OnHeaderNotify(ui::UiNmHeader& header);
  bool OnColumnClick(ui::UiNmListView& click);
  void ResetPopTip();
  void StartRefit();
  // The narrowest width header position `pos` may get from a refit.
  int WholeWidth(int pos);
  // The cell's text, at most 255 bytes of whole characters.
  std::string CellText255(int row, int column);
  // The width of `text` in the list's font.
  int MeasureText(const char* text);
  // The selected rows, top down.
  std::vector<int> SelectedRows() const;
  // A chosen record and the row it showed in.
  struct KeptRow {
    int32_t id;
    int row;
  };
  // The ids of the rows as the last EndRefill gave them, read now.
  ListRowIds RowIds() const;
  // Whether row `row` shows record `id` (not 0) by `ids`.
  bool ShowsRecord(const ListRowIds& ids, int row, int32_t id) const;
  // The id of row `row` by `ids`; 0 when none.
  int32_t IdAt(const ListRowIds& ids, int row) const;
  bool IsKept(int32_t id) const;
  // The rows (top down) that show the records chosen when the refill
  // began, and in *focus_row the row of the focused one (-1 when none).
  std::vector<int> RowsOfKeptRecords(int* focus_row) const;
  // Ends a refill once the rows' ids are taken.
  void FinishRefill();
  // A list drawn on demand notes the records of its selected and focused
  // rows: all of them again (NoteChosenRecords), or the change of one row.
  void NoteChosenRecords();
  void NoteSelectionChange(const ui::UiNmListView& change);

  ui::COLORREF odd_color_ = kListOddRowColor;
  ui::COLORREF even_color_ = kListEvenRowColor;
  char text_buffer_[256] = {};
  std::vector<ListColumn> columns_;  // sorted by index
  std::vector<Slot> slots_;          // one per header position
  bool auto_range_ = false;
  bool auto_sort_ = false;
  bool tracking_ = false;           // a header divider is being dragged
  std::vector<ColorEntry> colors_;  // sorted by (kind, row, column), unique
  bool pop_tip_ = false;
  int tip_row_ = -1;
  int tip_column_ = -1;
  char tip_text_[256] = {};
  ListPopTipFn tip_fn_ = nullptr;
  int tip_state_ = kListTipNone;
  std::vector<bool> sort_down_;  // per header column: the next sort is descending
  int row_height_;
  ListDispInfoFn disp_fn_ = nullptr;
  ListCellColorFn color_fn_ = nullptr;
  ListWholeTextFn whole_fn_ = nullptr;
  ListColumnClickFn click_fn_ = nullptr;
  char state_key_[64] = {};
  int list_type_;
  ui::UiRect last_rect_;  // window rectangle at the last resize that refits
  bool mouse_tracking_ = false;
  std::unique_ptr<ui::CUiMemDC> measure_dc_;
  std::vector<int32_t> row_ids_;       // by row, from the last EndRefill
  ListRowIdsFn row_ids_fn_ = nullptr;  // instead, for a list drawn on demand
  // A list drawn on demand: the records of its selected rows by row, and
  // of its focused row, as they were chosen.
  std::map<int, int32_t> chosen_;
  KeptRow chosen_focus_{0, -1};
  bool refilling_ = false;
  bool quiet_ = false;            // SelectRecordQuietly is at work
  std::vector<int> rows_before_;  // selected when the refill began
  std::vector<KeptRow> kept_;     // their records, sorted by id
  KeptRow kept_focus_{0, -1};     // the focused row's record
};
