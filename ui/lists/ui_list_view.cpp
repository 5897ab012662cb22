// Columns, rows, selection and geometry of the report list.

#include "ui/lists/ui_list_view.h"

#include <algorithm>
#include <cstring>

#include "ui/lists/ui_scrolled_widget.h"
#include "ui/windows/ui_notify_access.h"

namespace ui {
namespace {

constexpr int kHeaderHeight = 24;
// A row's check box: a square this wide, this far into the first cell.
constexpr int kCheckBoxSize = 13;
// Also the gap between the box and the text, so the text starts 4 + 13 + 4 = 21 pixels into the
// cell.
constexpr int kCheckBoxInset = 4;

}  // namespace

CUiListView::CUiListView() = default;
CUiListView::~CUiListView() = default;

void CUiListView::ModifyListStyle(uint32_t remove, uint32_t add) {
  // Bits are removed before others are added, so a bit in both masks ends up set.
  style_ = (style_ & ~remove) | add;
  // LVS_NOCOLUMNHEADER changes the header's height and with it how many rows fit, so the scroll
  // bars must be worked out again.
  SyncScrollBar();
  Invalidate();
}

void CUiListView::SetExtendedStyle(uint32_t ex_style) {
  ex_style_ = ex_style;
  Invalidate();
}

void CUiListView::SetRowHeight(int px) {
  // The row height is a divisor in GetCountPerPage, Scroll and HitTest, so it must stay above
  // zero.
  if (px <= 0) return;
  row_height_ = px;
  SyncScrollBar();
  Invalidate();
}

int CUiListView::InsertColumn(int pos, const char* caption, int format, int width) {
  pos = std::clamp(pos, 0, GetColumnCount());
  columns_.insert(columns_.begin() + pos, Column{caption ? caption : "", format, std::max(0, width)});
  for (Row& row : rows_) {
    // A row stores cells only as far as it was given text. {"a", "b"} with a column inserted at 1
    // becomes {"a", "", "b"}, keeping "b" under its own column; a shorter row needs no change,
    // because a cell it lacks reads as empty.
    if (static_cast<int>(row.texts.size()) > pos) row.texts.insert(row.texts.begin() + pos, std::string());
  }
  SyncScrollBar();
  Invalidate();
  return pos;
}

bool CUiListView::DeleteColumn(int pos) {
  if (pos < 0 || pos >= GetColumnCount()) return false;
  columns_.erase(columns_.begin() + pos);
  for (Row& row : rows_) {
    // Takes the cell out along with its column, or the later texts would show one column too far
    // right.
    if (static_cast<int>(row.texts.size()) > pos) row.texts.erase(row.texts.begin() + pos);
  }
  SyncScrollBar();
  Invalidate();
  return true;
}

bool CUiListView::SetColumnText(int pos, const char* caption) {
  if (pos < 0 || pos >= GetColumnCount()) return false;
  columns_[pos].caption = caption ? caption : "";
  Invalidate();
  return true;
}

std::string CUiListView::GetColumnText(int pos) const {
  return pos >= 0 && pos < GetColumnCount() ? columns_[pos].caption : std::string();
}

bool CUiListView::SetColumnFormat(int pos, int format) {
  if (pos < 0 || pos >= GetColumnCount()) return false;
  columns_[pos].format = format;
  Invalidate();
  return true;
}

int CUiListView::GetColumnFormat(int pos) const {
  // The first column is always drawn left-aligned, whatever was asked.
  if (pos <= 0 || pos >= GetColumnCount()) return LVCFMT_LEFT;
  // The low two bits hold the alignment; other bits given to SetColumnFormat stay stored but are
  // not answered.
  return columns_[pos].format & 0x3;
}

bool CUiListView::SetColumnWidth(int pos, int width) {
  if (pos < 0 || pos >= GetColumnCount()) return false;
  columns_[pos].width = std::max(0, width);
  SyncScrollBar();
  Invalidate();
  return true;
}

int CUiListView::GetColumnWidth(int pos) const { return pos >= 0 && pos < GetColumnCount() ? columns_[pos].width : 0; }

void CUiListView::SetItemCount(int count) {
  // With stored rows count_ must match rows_, so only an owner-data list may set it directly.
  if (!Owner()) return;
  count = std::max(0, count);
  const bool dropped = selected_.CutAt(count);
  count_ = count;
  if (focus_ >= count) focus_ = -1;
  if (anchor_ >= count) anchor_ = -1;
  // Passes the old position through the clamp again; count_ is already the new one, so a shortened
  // list cannot stay scrolled past its end.
  SetTop(top_);
  SyncScrollBar();
  Invalidate();
  // Sent last, once count, focus and scrolling agree, so a handler that reads the list sees the
  // new state. Row -1 stands for a range.
  if (dropped) NotifyChanged(-1, 0, 0);
}

int CUiListView::InsertItem(int row, const char* text) {
  if (Owner()) return -1;
  row = std::clamp(row, 0, GetItemCount());
  Row r;
  r.texts.push_back(text ? text : "");
  rows_.insert(rows_.begin() + row, std::move(r));
  ++count_;
  // The selection is kept by row index, so the indices from `row` on must move up with their rows.
  selected_.OpenGap(row);
  // A focus of -1 (none) is below any valid `row` and stays as it is.
  if (focus_ >= row) ++focus_;
  SyncScrollBar();
  Invalidate();
  return row;
}

bool CUiListView::SetItemText(int row, int sub_item, const char* text) {
  // Column 0 is accepted even before a column exists, which matches InsertItem storing a first
  // text at any time.
  if (Owner() || !ValidRow(row) || sub_item < 0 || sub_item >= std::max(1, GetColumnCount())) return false;
  std::vector<std::string>& texts = rows_[row].texts;
  if (static_cast<int>(texts.size()) <= sub_item) texts.resize(sub_item + 1);
  texts[sub_item] = text ? text : "";
  Invalidate();
  return true;
}

std::string CUiListView::GetItemText(int row, int sub_item) {
  char buffer[260];
  // The answer may point into the local buffer; turning it into a std::string here copies the text
  // before the buffer goes away.
  return CellText(row, sub_item, buffer, sizeof buffer);
}

// The text is not necessarily in `buffer`: a stored cell answers a pointer to its own string, and
// a handler may supply its own text. Callers must use the returned pointer, and must not keep it
// across a change to the rows. `cap` must be at least 1.
const char* CUiListView::CellText(int row, int sub_item, char* buffer, int cap) {
  // Terminated up front, so an invalid cell, or a handler that writes nothing, reads as empty
  // text.
  buffer[0] = '\0';
  if (!ValidRow(row) || sub_item < 0) return buffer;
  if (!Owner()) {
    const std::vector<std::string>& texts = rows_[row].texts;
    return sub_item < static_cast<int>(texts.size()) ? texts[sub_item].c_str() : buffer;
  }
  UiNmLvDispInfo info;
  info.item.mask = LVIF_TEXT;
  info.item.item = row;
  info.item.sub_item = sub_item;
  info.item.text = buffer;
  info.item.text_max = cap;
  Send(info, LVN_GETDISPINFO);
  if (info.item.text == nullptr) return "";
  if (info.item.text == buffer) buffer[cap - 1] = '\0';  // a handler that filled it to the brim
  return info.item.text;
}

bool CUiListView::SetItemData(int row, intptr_t data) {
  if (Owner() || !ValidRow(row)) return false;
  rows_[row].data = data;
  return true;
}

intptr_t CUiListView::GetItemData(int row) const { return !Owner() && ValidRow(row) ? rows_[row].data : 0; }

bool CUiListView::SetCheck(int row, bool checked) {
  if (Owner() || !ValidRow(row)) return false;
  rows_[row].checked = checked;
  Invalidate();
  return true;
}

bool CUiListView::GetCheck(int row) const { return !Owner() && ValidRow(row) && rows_[row].checked; }

UiRect CUiListView::CheckBoxRect(int row) const {
  UiRect cell;
  if (!HasCheckBoxes() || !GetSubItemRect(row, 0, LVIR_LABEL, &cell)) return UiRect{};
  const int left = cell.left + kCheckBoxInset;
  // Centres the box in the row. With the default 20 pixel rows the offset is (20 - 13) / 2 = 3, so
  // row 0 of an unscrolled list with a header has its cell at y 24 and its box at {4, 27, 17, 40}.
  const int top = cell.top + (cell.Height() - kCheckBoxSize) / 2;
  return UiRect{left, top, left + kCheckBoxSize, top + kCheckBoxSize};
}

void CUiListView::ToggleCheck(int row) {
  // HasCheckBoxes is false for owner data, so past this test rows_[row] exists.
  if (!HasCheckBoxes() || !ValidRow(row)) return;
  const bool was = rows_[row].checked;
  rows_[row].checked = !was;
  Invalidate();
  // The selected and focused bits go into both states, so that only the state image differs.
  // Checking a selected, unfocused row reports 0x1002 as old and 0x2002 as new.
  const uint32_t rest = GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
  NotifyChanged(row, rest | (was ? LVIS_CHECKED : LVIS_UNCHECKED), rest | (was ? LVIS_UNCHECKED : LVIS_CHECKED));
}

bool CUiListView::DeleteItem(int row) {
  if (Owner() || !ValidRow(row)) return false;
  rows_.erase(rows_.begin() + row);
  --count_;
  selected_.CloseGap(row);
  if (focus_ == row) focus_ = -1;
  // If the focused row itself was deleted, focus_ is -1 by now and this test leaves it alone; a
  // focus further down follows its row up by one.
  if (focus_ > row) --focus_;
  SetTop(top_);
  SyncScrollBar();
  Invalidate();
  return true;
}

bool CUiListView::DeleteAllItems() {
  // Also works for an owner-data list, where rows_ is empty already and only the count and the
  // state are reset.
  rows_.clear();
  count_ = 0;
  selected_.Clear();
  focus_ = anchor_ = -1;
  SetTop(0);
  SyncScrollBar();
  Invalidate();
  return true;
}

bool CUiListView::SortItems(CompareFn compare, intptr_t context) {
  if (Owner() || compare == nullptr) return false;
  // Sorts indices instead of the rows themselves, so the old position of each row is still known
  // when selection and focus are carried over.
  std::vector<int> order(rows_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // `compare` must order the data consistently, as std::stable_sort requires; rows it calls equal
  // keep their order.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return compare(rows_[a].data, rows_[b].data, context) < 0; });
  std::vector<Row> rows;
  CUiRowSet selected;
  int focus = -1;
  // With an order of {2, 0, 1}, old row 2 becomes row 0, and a focus on 2 becomes 0. Each old
  // index occurs once, so each row is moved from once, and only after the comparisons are done.
  for (int old : order) {
    const int now = static_cast<int>(rows.size());
    if (old == focus_) focus = now;
    if (selected_.Contains(old)) selected.Insert(now);
    rows.push_back(std::move(rows_[old]));
  }
  rows_ = std::move(rows);
  selected_ = std::move(selected);
  focus_ = focus;
  Invalidate();
  return true;
}

int CUiListView::GetNextItem(int start, int flags) const {
  // The search begins after `start`, so a caller can pass each answer back in to walk on; anything
  // below -1 counts as -1.
  const int from = std::max(-1, start) + 1;
  // At most one row has the focus, so this is a single test: with the focus on 4, a start of 3
  // answers 4 and a start of 4 answers -1.
  if (flags & LVNI_FOCUSED) {
    const bool found = ValidRow(focus_) && focus_ >= from && (!(flags & LVNI_SELECTED) || selected_.Contains(focus_));
    return found ? focus_ : -1;
  }
  if (flags & LVNI_SELECTED) return selected_.Next(start);
  return from < GetItemCount() ? from : -1;
}

int CUiListView::GetSelectedCount() const { return selected_.Count(); }

uint32_t CUiListView::GetItemState(int row, uint32_t mask) const {
  if (!ValidRow(row)) return 0;
  // Check marks are not part of this state; they are read through GetCheck.
  const uint32_t state =
      (selected_.Contains(row) ? uint32_t{LVIS_SELECTED} : 0u) | (row == focus_ ? uint32_t{LVIS_FOCUSED} : 0u);
  return state & mask;
}

void CUiListView::SetSelected(int row, bool selected) {
  if (selected) {
    selected_.Insert(row);
  } else {
    selected_.Erase(row);
  }
}

bool CUiListView::SetItemState(int row, uint32_t state, uint32_t mask) {
  // State image bits are dropped here, so a check box cannot be changed this way; SetCheck does
  // that.
  mask &= LVIS_SELECTED | LVIS_FOCUSED;
  if (row == -1) {
    // Every row: an owner-data list reports the range once.
    bool any = false;
    for (int r = 0; r < GetItemCount(); ++r) {
      uint32_t old = GetItemState(r, mask);
      uint32_t now = state & mask;
      if (old == now) continue;
      any = true;
      if (mask & LVIS_SELECTED) SetSelected(r, (now & LVIS_SELECTED) != 0);
      if (mask & LVIS_FOCUSED) focus_ = (now & LVIS_FOCUSED) ? r : (focus_ == r ? -1 : focus_);
      // Stored rows are reported during the walk, so a handler sees the later rows still in their
      // old state. The row count is read again at each step.
      if (!Owner()) NotifyChanged(r, old, now);
    }
    if (any && Owner()) NotifyChanged(-1, 0, state & mask);
    Invalidate();
    return true;
  }
  if (!ValidRow(row)) return false;
  uint32_t old = GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
  // Bits outside `mask` keep their value: a selected and focused row (0x3) with mask LVIS_SELECTED
  // and state 0 becomes 0x1, still focused.
  uint32_t now = (old & ~mask) | (state & mask);
  if ((mask & LVIS_FOCUSED) && (now & LVIS_FOCUSED)) focus_ = row;
  if ((mask & LVIS_FOCUSED) && !(now & LVIS_FOCUSED) && focus_ == row) focus_ = -1;
  // When `mask` leaves out LVIS_SELECTED, `now` holds the old selection, so this changes nothing.
  SetSelected(row, (now & LVIS_SELECTED) != 0);
  if (old != now) NotifyChanged(row, old, now);
  Invalidate();
  return true;
}

bool CUiListView::EnsureVisible(int row) {
  if (!ValidRow(row)) return false;
  int page = std::max(1, GetCountPerPage());
  if (row < top_) SetTop(row);
  // Scrolls just far enough to make `row` the last whole one: with 10 rows to a page and top 0,
  // row 12 gives top 3. After an upward scroll by the line above, this test no longer holds.
  if (row >= top_ + page) SetTop(row - page + 1);
  return true;
}

// A `pos` equal to the column count gives the right edge of the last column, which ColumnsWidth
// relies on. For widths 80 and 50 scrolled by 30, positions 1 and 2 answer 50 and 100, and
// ColumnsWidth adds the 30 back to get 130.
int CUiListView::ColumnLeft(int pos) const {
  int x = -left_;
  for (int i = 0; i < pos && i < GetColumnCount(); ++i) x += columns_[i].width;
  return x;
}

int CUiListView::HeaderHeight() const { return (style_ & LVS_NOCOLUMNHEADER) ? 0 : kHeaderHeight; }

int CUiListView::GetCountPerPage() const {
  int bar = h_bar_ ? kScrolledBarWidth : 0;
  // A row cut off at the bottom does not count: a 200 pixel client with a header and no horizontal
  // bar holds 176 / 20 = 8. The result is 0 when not even one row fits.
  return std::max(0, (GetClientRect().Height() - HeaderHeight() - bar) / row_height_);
}

// The last page stays full: 30 rows at 8 to a page stop at top 22. Counting a page as at least one
// row keeps the last row in reach in a very low window, where top stops at 29.
int CUiListView::MaxTop() const { return std::max(0, GetItemCount() - std::max(1, GetCountPerPage())); }

int CUiListView::ViewWidth() const { return std::max(0, GetClientRect().Width() - (v_bar_ ? kScrolledBarWidth : 0)); }

int CUiListView::MaxLeft() const { return std::max(0, ColumnsWidth() - ViewWidth()); }

bool CUiListView::Scroll(int dx, int dy) {
  if (!IsWindow()) return false;
  SetLeft(left_ + dx);
  // Only whole rows scroll, and the division drops the rest towards zero: with 20 pixel rows, 50
  // gives 2, -50 gives -2 and 19 gives 0.
  SetTop(top_ + dy / row_height_);
  return true;
}

int CUiListView::HitTest(UiPoint p, uint32_t* flags, int* sub_item) const {
  uint32_t f = LVHT_NOWHERE;
  int row = -1;
  int column = -1;
  if (p.y < HeaderHeight()) {
    // LVHT_ABOVE and LVHT_ONITEMSTATEICON are both 0x8, so a caller must also look at the row,
    // which is -1 here.
    f = LVHT_ABOVE;
  } else {
    // With a header, top row 5 and 20 pixel rows, y = 50 gives 5 + 26 / 20 = row 6.
    int r = top_ + (p.y - HeaderHeight()) / row_height_;
    if (r >= GetItemCount()) {
      f = LVHT_BELOW;
    } else {
      for (int i = 0; i < GetColumnCount(); ++i) {
        int left = ColumnLeft(i);
        // The right edge is exclusive, so neighbouring columns never both match and a hidden
        // column of width 0 never does.
        if (p.x >= left && p.x < left + columns_[i].width) column = i;
      }
      // Beside the last column the answer stays -1 with LVHT_NOWHERE, even level with an existing
      // row.
      if (column >= 0) {
        row = r;
        // The box's whole slot, up to where the text starts, counts as the box.
        const UiRect box = column == 0 ? CheckBoxRect(r) : UiRect{};
        // The slot is the first 21 pixels of the cell. Without check boxes, or in another column,
        // the rectangle is empty and the hit is on the label.
        f = box.Width() > 0 && p.x < box.right + kCheckBoxInset ? LVHT_ONITEMSTATEICON : LVHT_ONITEMLABEL;
      }
    }
  }
  if (flags != nullptr) *flags = f;
  if (sub_item != nullptr) *sub_item = column;
  return row;
}

bool CUiListView::GetSubItemRect(int row, int sub_item, int kind, UiRect* rect) const {
  if (!ValidRow(row) || sub_item < 0 || sub_item >= std::max(1, GetColumnCount()) || rect == nullptr) return false;
  // A valid row that is scrolled out of view still gets a rectangle, lying outside the rows' area:
  // with top row 5, row 4 starts 20 pixels above the first one shown.
  int top = HeaderHeight() + (row - top_) * row_height_;
  int left = ColumnLeft(sub_item);
  int width = GetColumnWidth(sub_item);
  if (sub_item == 0 && kind == LVIR_BOUNDS) width = ColumnsWidth();
  *rect = UiRect{left, top, left + width, top + row_height_};
  return true;
}

bool CUiListView::Send(UiNotify& notify, int code) {
  // Fills in the sender for every record, so a caller sets only the fields particular to its
  // notification.
  notify.from = this;
  notify.id_from = GetDlgCtrlID();
  notify.code = code;
  return UiNotifyAccess::Send(*this, notify);
}

void CUiListView::NotifyChanged(int row, uint32_t old_state, uint32_t new_state) {
  UiNmListView nm;
  nm.item = row;
  nm.old_state = old_state;
  nm.new_state = new_state;
  nm.changed = LVIF_STATE;
  // A range has no single item, so its param is 0; GetItemData answers 0 for owner-data rows as
  // well.
  nm.param = row >= 0 ? GetItemData(row) : 0;
  Send(nm, LVN_ITEMCHANGED);
}

}  // namespace ui
