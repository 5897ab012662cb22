// Construction, configuration, the column model and the colour entries.

#include "gui/controls/lists/data_list_ctrl.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "base/text/fixed_field.h"
#include "ui/drawing/ui_font.h"
#include "ui/drawing/ui_mem_dc.h"

// The row height is only stored here, as there is no window yet; CreateFromItem and SetColumns
// apply it. A height of 0 or less leaves the list's own.
CDataListCtrl::CDataListCtrl(const char* state_key, int row_height, int list_type)
    : row_height_(row_height), list_type_(list_type) {
  base::CopyToField(state_key_, sizeof state_key_, state_key);
  ResetPopTip();
}

// CUiMemDC is a complete type here, which the owning pointer measure_dc_ needs in order to delete
// it.
CDataListCtrl::~CDataListCtrl() = default;

void CDataListCtrl::SetStateKey(const char* key) { base::CopyToField(state_key_, sizeof state_key_, key); }

bool CDataListCtrl::CreateFromItem(ui::CUiWindow* parent, const ui::UiFormItem& item) {
  if (!ui::CUiListView::CreateFromItem(parent, item)) return false;
  if (row_height_ > 0) SetRowHeight(row_height_);
  return true;
}

// Takes over new column definitions and gives each a visible slot. slots_[p] tells which column
// stands at position p of the window, and the other column methods translate through it.
bool CDataListCtrl::SetColumns(const ListColumn_Ex* columns, int count) {
  if (columns != nullptr) {
    // Slots of the definitions replaced would name columns that are gone.
    slots_.clear();
    columns_.clear();
    for (int i = 0; i < count; ++i) columns_.push_back(columns[i].lc);
    // Slots and inserted window columns both follow this order, which keeps their positions in
    // step. Columns with equal indices stay in the caller's order.
    std::stable_sort(columns_.begin(), columns_.end(),
                     [](const ListColumn& a, const ListColumn& b) { return a.index < b.index; });
  }
  for (const ListColumn& column : columns_) slots_.push_back(Slot{false, column.index});
  if (row_height_ > 0) SetRowHeight(row_height_);
  // Columns are inserted only into a list that has none; existing window columns are left as they
  // are.
  if (GetColumnCount() == 0) {
    for (const ListColumn& column : columns_)
      InsertColumn(GetColumnCount(), column.caption, column.format, column.width);
  }
  return true;
}

bool CDataListCtrl::SetAutoRange(bool on) {
  if (auto_range_ == on) return false;
  auto_range_ = on;
  // A list sized before auto range went on sees no resize that would fit
  // its columns (a pop-up's lists are placed before its init runs).
  if (on) StartRefit();
  return true;
}

bool CDataListCtrl::SetAutoSort(bool on) {
  if (auto_sort_ == on) return false;
  auto_sort_ = on;
  return true;
}

bool CDataListCtrl::SetPopTip(bool enable, ListPopTipFn fn) {
  if (pop_tip_ == enable) return false;
  // The reset clears tip_fn_, so the new callback must be stored after it. While tips are on, a
  // second enabling call answers false and keeps the earlier callback; switch tips off first to
  // change it.
  ResetPopTip();
  pop_tip_ = enable;
  if (enable) tip_fn_ = fn;
  return true;
}

void CDataListCtrl::ResetPopTip() {
  tip_row_ = -1;
  tip_column_ = -1;
  tip_text_[0] = '\0';
  tip_fn_ = nullptr;
  tip_state_ = kListTipNone;
}

void CDataListCtrl::SetDispInfoCallback(ListDispInfoFn fn) {
  // Owner-data rows are only a count, and their contents are asked for when needed. ClearAll
  // checks this style to decide how to empty the list.
  ModifyListStyle(0, ui::LVS_OWNERDATA);
  disp_fn_ = fn;
}

void CDataListCtrl::SetColumnClickCallback(ListColumnClickFn fn) { click_fn_ = fn; }

// Answers null for an unknown index. The pointer leads into columns_, so it must not be kept
// across a SetColumns call that replaces the definitions.
const ListColumn* CDataListCtrl::ColumnOfIndex(int index) const {
  auto it = std::find_if(columns_.begin(), columns_.end(), [index](const ListColumn& c) { return c.index == index; });
  return it == columns_.end() ? nullptr : &*it;
}

// Rebuilds the slots: the named columns first, in the order given, then all others as hidden. With
// columns A, B, C and captions C, A the slots become C, A and a hidden B. Captions that match no
// column are skipped, and the definitions in columns_ stay as they are.
int CDataListCtrl::ApplyColumnNames(const std::vector<std::string>& captions) {
  slots_.clear();
  std::vector<bool> chosen(columns_.size(), false);
  for (const std::string& caption : captions) {
    for (size_t i = 0; i < columns_.size(); ++i) {
      // The chosen flag lets each column be taken once, so a repeated caption takes the next
      // column of that name, or none.
      if (!chosen[i] && caption == columns_[i].caption) {
        chosen[i] = true;
        slots_.push_back(Slot{false, columns_[i].index});
        break;
      }
    }
  }
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (!chosen[i]) slots_.push_back(Slot{true, columns_[i].index});
  }
  // The window may have fewer or more columns than there are slots; only positions that both have
  // are touched.
  const int positions = std::min(GetColumnCount(), static_cast<int>(slots_.size()));
  for (int p = 0; p < positions; ++p) {
    const ListColumn* column = ColumnOfIndex(slots_[p].index);
    SetColumnText(p, column->caption);
    SetColumnFormat(p, column->format);
    if (slots_[p].hidden) {
      SetColumnWidth(p, 0);
    } else if (GetColumnWidth(p) == 0) {
      // Only a zero width, as hiding leaves it, is replaced. Any other width stays with the
      // position, whichever column now stands there.
      SetColumnWidth(p, column->width);
    }
  }
  if (auto_range_) {
    StartRefit();
  } else if (IsWindow()) {
    Invalidate();
  }
  return static_cast<int>(slots_.size());
}

int CDataListCtrl::GetColumnField(int pos) const {
  return pos >= 0 && pos < static_cast<int>(slots_.size()) ? slots_[pos].index : -1;
}

// Finds hidden columns too, as they keep their slots.
int CDataListCtrl::FindColumnByField(int index) const {
  for (size_t p = 0; p < slots_.size(); ++p) {
    if (slots_[p].index == index) return static_cast<int>(p);
  }
  return -1;
}

int CDataListCtrl::GetColumnNames(std::vector<std::string>* names) const {
  // Appends in slot order, hidden columns included; the answer also counts entries that `names`
  // already held.
  for (const Slot& slot : slots_) names->push_back(ColumnOfIndex(slot.index)->caption);
  return static_cast<int>(names->size());
}

int CDataListCtrl::GetShownColumnNames(std::vector<std::string>* names) const {
  for (const Slot& slot : slots_) {
    if (!slot.hidden) names->push_back(ColumnOfIndex(slot.index)->caption);
  }
  return static_cast<int>(names->size());
}

bool CDataListCtrl::SetColumnHidden(int pos, bool hidden) {
  // `pos` must be a valid slot position, as it is not checked here; GetColumnField answers -1 for
  // a bad one.
  Slot& slot = slots_[pos];
  if (slot.hidden == hidden) return false;
  // Hiding is a zero width. Showing again gives the width from the definition, not the one the
  // column had before it was hidden.
  SetColumnWidth(pos, hidden ? 0 : ColumnOfIndex(slot.index)->width);
  slot.hidden = hidden;
  if (auto_range_) StartRefit();
  return true;
}

bool CDataListCtrl::IsColumnHidden(int pos) const { return slots_[pos].hidden; }

// Keeps colors_ sorted by kind, row and column with one entry per key, which the binary search in
// FindColorEntry relies on. An existing key gets its colours overwritten. A new key in the middle
// moves all later entries, so filling in key order is much cheaper.
bool CDataListCtrl::SetColorEntry(int kind, int row, int column, ui::COLORREF text, ui::COLORREF background) {
  const auto key = std::make_tuple(kind, row, column);
  // Entries set in key order (a filler walking its rows) append at once.
  if (colors_.empty() || std::make_tuple(colors_.back().kind, colors_.back().row, colors_.back().column) < key) {
    colors_.push_back(ColorEntry{kind, row, column, text, background});
    return true;
  }
  auto it = std::lower_bound(colors_.begin(), colors_.end(), key, [](const ColorEntry& e, const auto& k) {
    return std::make_tuple(e.kind, e.row, e.column) < k;
  });
  if (it != colors_.end() && std::make_tuple(it->kind, it->row, it->column) == key) {
    it->text = text;
    it->background = background;
  } else {
    colors_.insert(it, ColorEntry{kind, row, column, text, background});
  }
  return true;
}

// Answers null when the key has no entry. The pointer is good only until colors_ next changes, as
// an insertion can move the entries.
const CDataListCtrl::ColorEntry* CDataListCtrl::FindColorEntry(int kind, int row, int column) const {
  const auto key = std::make_tuple(kind, row, column);
  auto it = std::lower_bound(colors_.begin(), colors_.end(), key, [](const ColorEntry& e, const auto& k) {
    return std::make_tuple(e.kind, e.row, e.column) < k;
  });
  if (it == colors_.end() || std::make_tuple(it->kind, it->row, it->column) != key) return nullptr;
  return &*it;
}

bool CDataListCtrl::SetCellColor(int row, int column, ui::COLORREF text, ui::COLORREF background) {
  return SetColorEntry(kListColorCell, row, column, text, background);
}

bool CDataListCtrl::SetRowColor(int row, ui::COLORREF text, ui::COLORREF background) {
  // The unused column is stored as 0, and SetColumnColor does the same with the row. The kind
  // keeps such an entry apart from the cell in column 0.
  return SetColorEntry(kListColorRow, row, 0, text, background);
}

bool CDataListCtrl::SetColumnColor(int column, ui::COLORREF text, ui::COLORREF background) {
  return SetColorEntry(kListColorColumn, 0, column, text, background);
}

// Drops row and column colours as well, since all kinds share one vector.
void CDataListCtrl::ClearCellColors() { colors_.clear(); }

// Colours, row ids and the kept choice refer to rows, so they go together with the rows. Columns
// and slots stay.
void CDataListCtrl::ClearAll() {
  colors_.clear();
  row_ids_.clear();
  chosen_.clear();
  chosen_focus_ = KeptRow{0, -1};
  if (GetListStyle() & ui::LVS_OWNERDATA) {
    SetItemCount(0);
  } else {
    DeleteAllItems();
  }
}

void CDataListCtrl::SetRowColors(ui::COLORREF odd, ui::COLORREF even) {
  odd_color_ = odd;
  even_color_ = even;
  if (IsWindow()) Invalidate();
}

bool CDataListCtrl::GetCellRect(int row, int column, int kind, ui::UiRect* rect) const {
  if (!GetSubItemRect(row, column, kind, rect)) return false;
  // For column 0 a list view can answer the bounds of the whole row, so the right edge is capped:
  // left 0, right 500 and a width of 80 give 80.
  if (column == 0) rect->right = std::min(rect->right, rect->left + GetColumnWidth(0));
  return true;
}

std::string CDataListCtrl::CellText255(int row, int column) {
  const std::string text = GetItemText(row, column);
  // Room for 255 bytes and the terminator.
  char cut[256];
  base::CopyToField(cut, sizeof cut, text.c_str());
  return cut;
}

int CDataListCtrl::MeasureText(const char* text) {
  // Made at the first measurement and then reused. One pixel is enough, because text is only
  // measured on it and never drawn.
  if (!measure_dc_) {
    // The list draws in the dialog font.
    measure_dc_ = std::make_unique<ui::CUiMemDC>(1, 1);
    measure_dc_->SelectObject(ui::CUiFont::Stock(ui::DEFAULT_GUI_FONT));
  }
  return measure_dc_->GetTextExtent(text).x;
}
