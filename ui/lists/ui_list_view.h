#pragma once
// A report list: a header of columns over rows of fixed height. Rows are
// stored here, or, with LVS_OWNERDATA, only counted (SetItemCount) and their
// cells asked of the parent through LVN_GETDISPINFO when they are drawn or
// read. Notifications reach the control's OnReflect first, then the parent's
// OnNotify, as the records below (cast the UiNotify by its code).
//
// Columns wider than the view scroll sideways (a horizontal scroll bar, the
// left and right keys). The keys move the focus and the selection: up,
// down, Home, End, PageUp (the top row of the view, then a page up) and
// PageDown (the bottom row, then a page down); with Shift they select from
// the anchor, with Ctrl they move the focus only. Each row whose state
// changes sends LVN_ITEMCHANGED.
//
// With LVS_EX_CHECKBOXES each stored row shows a check box at the left of
// its first cell. A click on the box, or Space on the focused row, flips
// it and sends LVN_ITEMCHANGED (the state images LVIS_UNCHECKED and
// LVIS_CHECKED in the old and new state); SetCheck tells nobody.
//
// Drawing: OnEraseBkgnd of the list, then per row NM_CUSTOMDRAW stages
// (CDDS_PREPAINT, CDDS_ITEMPREPAINT, CDDS_ITEMPREPAINT | CDDS_SUBITEM) or,
// with LVS_OWNERDRAWFIXED, the parent's OnDrawItem.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/lists/ui_header_ctrl.h"
#include "ui/lists/ui_row_set.h"
#include "ui/windows/ui_window.h"

namespace ui {

// clang-format off
enum : uint32_t {
  LVS_REPORT = 0x1, LVS_SINGLESEL = 0x4, LVS_SHOWSELALWAYS = 0x8, LVS_OWNERDRAWFIXED = 0x400,
  LVS_OWNERDATA = 0x1000, LVS_NOCOLUMNHEADER = 0x4000, LVS_NOSORTHEADER = 0x8000,
  LVS_EX_GRIDLINES = 0x1, LVS_EX_CHECKBOXES = 0x4, LVS_EX_FULLROWSELECT = 0x20,
};
enum : int {
  LVN_ITEMCHANGED = -101, LVN_COLUMNCLICK = -108, LVN_GETDISPINFO = -150,
  LVCFMT_LEFT = 0, LVCFMT_RIGHT = 1, LVCFMT_CENTER = 2,
  LVNI_ALL = 0, LVNI_FOCUSED = 1, LVNI_SELECTED = 2,
  LVIR_BOUNDS = 0, LVIR_ICON = 1, LVIR_LABEL = 2,
};
enum : uint32_t {
  LVIF_TEXT = 0x1, LVIF_PARAM = 0x4, LVIF_STATE = 0x8,
  LVIS_FOCUSED = 0x1, LVIS_SELECTED = 0x2, LVIS_STATEIMAGEMASK = 0xF000,
  LVIS_UNCHECKED = 0x1000, LVIS_CHECKED = 0x2000,  // the state images of a check box
  LVHT_NOWHERE = 0x1, LVHT_ONITEMLABEL = 0x4, LVHT_ONITEMSTATEICON = 0x8, LVHT_ONITEM = 0xE, LVHT_ABOVE = 0x8,
  LVHT_BELOW = 0x10,
  CDDS_PREPAINT = 0x1, CDDS_POSTPAINT = 0x2, CDDS_ITEM = 0x10000, CDDS_SUBITEM = 0x20000,
  CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT,
  CDRF_DODEFAULT = 0x0, CDRF_SKIPDEFAULT = 0x4, CDRF_NOTIFYITEMDRAW = 0x20, CDRF_NOTIFYSUBITEMDRAW = 0x20,
};
// clang-format on

// The cell an LVN_GETDISPINFO asks for: the handler writes into `text` (a
// buffer of `text_max` bytes, 260) or points `text` at its own terminated
// text, which must live until the notification returns.
struct UiLvItem {
  uint32_t mask = 0;  // LVIF_*
  int item = 0;
  int sub_item = 0;
  uint32_t state = 0;
  uint32_t state_mask = 0;
  char* text = nullptr;
  int text_max = 0;
  intptr_t param = 0;
};

struct UiNmLvDispInfo : UiNotify {
  UiLvItem item;
};

// LVN_ITEMCHANGED (item -1: a range of an owner-data list), LVN_COLUMNCLICK
// (sub_item the column), NM_CLICK, NM_DBLCLK, NM_RCLICK (the row and column
// hit, -1 when none).
struct UiNmListView : UiNotify {
  int item = -1;
  int sub_item = 0;
  uint32_t new_state = 0;
  uint32_t old_state = 0;
  uint32_t changed = 0;  // LVIF_STATE for a state change
  UiPoint action;
  intptr_t param = 0;
};

// The header sends HDN_BEGINTRACK, HDN_ENDTRACK and HDN_DIVIDERDBLCLICK as
// UiNmHeader (ui_header_ctrl.h).

// NM_CUSTOMDRAW: the handler answers CDRF_* in `result` and may change the
// colours of an item or sub-item stage.
// What an LVS_OWNERDRAWFIXED list asks its parent's OnDrawItem to draw.
struct UiLvDrawItem : UiDrawItem {
  int row = 0;
  uint32_t state = 0;  // LVIS_*
};

struct UiNmLvCustomDraw : UiNotify {
  uint32_t draw_stage = 0;
  CUiDC* dc = nullptr;
  UiRect rect;
  int item = 0;
  uint32_t item_state = 0;
  intptr_t item_param = 0;
  int sub_item = 0;
  COLORREF text_color = 0;
  COLORREF text_bk = 0xFFFFFF;
  uint32_t result = CDRF_DODEFAULT;
};

class CUiListView : public CUiWindow {
 public:
  using CompareFn = int (*)(intptr_t data1, intptr_t data2, intptr_t context);

  CUiListView();
  ~CUiListView() override;

  // Makes the list as a child of `parent` with LVS_* `style`.
  bool Create(CUiWindow* parent, int id, const UiRect& rect, uint32_t style);
  bool CreateFromItem(CUiWindow* parent, const UiFormItem& item) override;

  // Styles (LVS_*) and extended styles (LVS_EX_*), changeable at any time.
  uint32_t GetListStyle() const { return style_; }
  void ModifyListStyle(uint32_t remove, uint32_t add);
  uint32_t GetExtendedStyle() const { return ex_style_; }
  void SetExtendedStyle(uint32_t ex_style);
  // Every row is `px` high (the header keeps its own height).
  void SetRowHeight(int px);
  int GetRowHeight() const { return row_height_; }

  // Inserts a column at `pos` (clamped to the end); answers its position.
  int InsertColumn(int pos, const char* caption, int format = LVCFMT_LEFT, int width = 80);
  bool DeleteColumn(int pos);
  int GetColumnCount() const { return static_cast<int>(columns_.size()); }
  bool SetColumnText(int pos, const char* caption);
  std::string GetColumnText(int pos) const;
  // LVCFMT_*; position 0 is always left-aligned and answers 0.
  bool SetColumnFormat(int pos, int format);
  int GetColumnFormat(int pos) const;
  // Width in pixels; 0 hides the column.
  bool SetColumnWidth(int pos, int width);
  int GetColumnWidth(int pos) const;
  // The narrowest column that shows `text` whole, as a cell and as a
  // caption, in the list's font; 0 for an empty text.
  int ColumnWidthFor(const char* text) const;

  // Owner data: the number of rows. Asks for no cell; selected rows below
  // the new end keep their state.
  void SetItemCount(int count);
  int GetItemCount() const { return count_; }

  // Stored rows. InsertItem answers the new row's index, or -1.
  int InsertItem(int row, const char* text);
  bool SetItemText(int row, int sub_item, const char* text);
  // The cell's text; an owner-data list asks its parent (LVN_GETDISPINFO).
  std::string GetItemText(int row, int sub_item);
  bool SetItemData(int row, intptr_t data);
  intptr_t GetItemData(int row) const;
  // The check box of a stored row (owner-data rows have none).
  bool SetCheck(int row, bool checked);
  bool GetCheck(int row) const;
  bool DeleteItem(int row);
  bool DeleteAllItems();
  // Orders the stored rows by `compare` of their item data (stable).
  bool SortItems(CompareFn compare, intptr_t context);

  // The next row after `start` (-1: from the top) that has the LVNI_* flags.
  // Selected and focused rows are found without a walk over the others.
  int GetNextItem(int start, int flags) const;
  int GetSelectedCount() const;
  // Sets the LVIS_* bits of `mask` on `row` (-1: every row).
  bool SetItemState(int row, uint32_t state, uint32_t mask);
  uint32_t GetItemState(int row, uint32_t mask) const;
  // Scrolls so that `row` is wholly shown.
  bool EnsureVisible(int row);
  // Scrolls the columns `dx` pixels (positive: towards the last column)
  // and the rows by the rows `dy` pixels make; both are clamped.
  bool Scroll(int dx, int dy);
  // How far the columns are scrolled to the left, in pixels.
  int GetScrollX() const { return left_; }

  // The row at client point `p` (-1 none), with LVHT_* in *flags
  // (LVHT_ONITEMSTATEICON on a row's check box) and the column in *sub_item.
  int HitTest(UiPoint p, uint32_t* flags = nullptr, int* sub_item = nullptr) const;
  // The cell's rectangle in client coordinates (LVIR_BOUNDS of column 0 is
  // the whole row).
  bool GetSubItemRect(int row, int sub_item, int kind, UiRect* rect) const;
  int GetTopIndex() const { return top_; }
  // Whole rows that fit below the header.
  int GetCountPerPage() const;
  // Left edge of column `pos` in client coordinates (after the columns'
  // scrolling).
  int ColumnLeft(int pos) const;
  int HeaderHeight() const;

  // Draws the header and the rows into `dc` as the list shows them.
  void DefaultPaint(CUiDC& dc) override;

 protected:
  void OnLButtonDown(uint32_t flags, UiPoint p) override;
  void OnLButtonUp(uint32_t flags, UiPoint p) override;
  void OnLButtonDblClk(uint32_t flags, UiPoint p) override;
  void OnRButtonDown(uint32_t flags, UiPoint p) override;
  void OnMouseMove(uint32_t flags, UiPoint p) override;
  void OnSize(int cx, int cy) override;
  void OnKeyDown(int vk) override;
  // Sends LVN_ITEMCHANGED for `row` (-1: a range of rows, as an owner-data
  // list reports it) to OnReflect, then to the parent.
  void NotifyChanged(int row, uint32_t old_state, uint32_t new_state);

 private:
  friend struct UiListPainter;
  struct Column {
    std::string caption;
    int format = LVCFMT_LEFT;
    int width = 80;
  };
  struct Row {
    std::vector<std::string> texts;
    intptr_t data = 0;
    bool checked = false;
  };

  bool ValidRow(int row) const { return row >= 0 && row < GetItemCount(); }
  // The rows show check boxes.
  bool HasCheckBoxes() const { return (ex_style_ & LVS_EX_CHECKBOXES) != 0 && !Owner(); }
  // The check box of `row` in client coordinates (an empty rectangle when
  // the rows have none).
  UiRect CheckBoxRect(int row) const;
  // The user flips the box of `row`: LVN_ITEMCHANGED tells of it.
  void ToggleCheck(int row);
  void SetSelected(int row, bool selected);
  bool Owner() const { return (style_ & LVS_OWNERDATA) != 0; }
  // Sends a notification record to OnReflect, then to the parent.
  bool Send(UiNotify& notify, int code);
  bool SendHeader(int code, int column);
  void SendClick(int code, UiPoint p);
  // Reads a cell into `buffer` (owner data: LVN_GETDISPINFO); answers the text.
  const char* CellText(int row, int sub_item, char* buffer, int cap);
  int DividerAt(UiPoint p) const;
  void ClickRow(int row, uint32_t flags);
  void SetTop(int top);
  void SetLeft(int left);
  // Decides which scroll bars show, clamps the scrolling and places the bars.
  void SyncScrollBar();
  int MaxTop() const;
  int MaxLeft() const;
  // Width of the rows' area (without the vertical scroll bar).
  int ViewWidth() const;
  int ColumnsWidth() const { return ColumnLeft(GetColumnCount()) + left_; }
  // The row the focus moves to for key `vk`; -1 for another key.
  int KeyTarget(int vk) const;

  uint32_t style_ = LVS_REPORT;
  uint32_t ex_style_ = 0;
  int row_height_ = 20;
  int top_ = 0;
  int left_ = 0;  // pixels the columns are scrolled to the left
  bool v_bar_ = false;
  bool h_bar_ = false;
  int focus_ = -1;
  int anchor_ = -1;
  int tracking_ = -1;  // column whose divider is dragged
  int track_start_x_ = 0;
  int track_start_width_ = 0;
  bool dblclk_press_ = false;  // the button went down as a double click
  std::vector<Column> columns_;
  std::vector<Row> rows_;  // stored rows; empty with owner data
  int count_ = 0;          // rows, stored or counted
  CUiRowSet selected_;
};

}  // namespace ui
