/*
 * Keeps columns, rows of cells and a header control in step. Inserting or deleting a column
 * changes the column list, the matching cell of the rows and the header item, then lays out from
 * that column on; inserting or deleting rows also moves the selection and its anchor. Default
 * attributes are copied into cells when they are made, so a later change of a default reaches
 * existing cells only through the attribute setters. Pointers to rows, cells and columns point
 * into vectors and last only until the next insert or delete there.
 */
#include "gui/unused/report_grid.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "base/text/fixed_field.h"
#include "base/time/date_time_util.h"
#include "gui/kit/gui_resources.h"

namespace {

// The top byte is set, which ui::RGB colours leave at 0, so no real colour can be mistaken for it.
constexpr ui::COLORREF kNone = 0xFFFFFFFF;
constexpr ui::COLORREF kWhite = ui::RGB(255, 255, 255);
constexpr ui::COLORREF kBorderColor = ui::RGB(236, 233, 216);
constexpr ui::COLORREF kFrameColor = ui::RGB(127, 157, 185);
constexpr uint32_t kDefaultFormat = 36;  // DT_SINGLELINE | DT_VCENTER

// An alignment outside 0 to 2 gives 0, without even the string flag.
int HeaderFormat(int align) {
  switch (align) {
    case 0: return ui::HDF_STRING | ui::HDF_LEFT;
    case 1: return ui::HDF_STRING | ui::HDF_CENTER;
    case 2: return ui::HDF_STRING | ui::HDF_RIGHT;
    default: return 0;
  }
}

}  // namespace

// Checks against the cells of this row, not the grid's column count; null when out of range.
ReportGridCell* ReportGridRow::GetCell(int column) {
  return column >= 0 && column < static_cast<int>(cells.size()) ? &cells[column] : nullptr;
}

// An unknown name comes back as -1, which GetCell turns into null.
ReportGridCell* ReportGridRow::GetCellByName(const char* name) {
  return owner ? GetCell(owner->FindColumnIndex(name)) : nullptr;
}

CReportGrid::CReportGrid(CGuiResources* resources, int header_height, int row_height, ReportGridCellFn callback)
    : resources_(resources),
      bk_color_(kWhite),
      text_color_(0),
      text_bk_color_(kWhite),
      format_(kDefaultFormat),
      header_height_(header_height),
      row_height_(row_height),
      callback_(callback) {
  // Without resources the font and pens stay null, and cells made later take over the null font.
  if (resources_ && resources_->fonts) font_ = resources_->fonts->GetFont("宋体", 13);
  if (resources_ && resources_->pens) {
    border_pen_ = resources_->pens->GetPen(kBorderColor, 1, 0);
    frame_pen_ = resources_->pens->GetPen(kFrameColor, 1, 0);
  }
}

void CReportGrid::OnCreate() {
  const ui::UiRect client = GetClientRect();
  header_.Create(this, kHeaderId, {0, 0, client.right - client.left, header_height_},
                 ui::WS_VISIBLE | ui::HDS_BUTTONS | ui::HDS_FULLDRAG);
  header_.SetFont(font_);
  // The header is created even when it is switched off, so that ShowHeader later has a window to
  // show.
  if (!(flags_ & RGF_HEADER)) header_.ShowWindow(ui::SW_HIDE);
}

bool CReportGrid::ShowHeader(bool show) {
  const bool shown = (flags_ & RGF_HEADER) != 0;
  if (shown != show) {
    // Before the window exists only the flag changes; OnCreate then reads it.
    if (header_.IsWindow()) header_.ShowWindow(show ? ui::SW_SHOW : ui::SW_HIDE);
    flags_ = show ? (flags_ | RGF_HEADER) : (flags_ & ~RGF_HEADER);
    RelayoutRows(0);
  }
  return true;
}

bool CReportGrid::SetHeaderHeight(int height) {
  if (height == header_height_) return true;
  // Stored even without a header window, because OnCreate takes its height from here.
  header_height_ = height;
  if (header_.IsWindow()) {
    const ui::UiRect client = GetClientRect();
    header_.MoveWindow({client.left, client.top, client.right, client.top + height});
  }
  RelayoutRows(0);
  return true;
}

int CReportGrid::GetHeaderWindowHeight() const {
  if (!header_.IsWindow()) return 0;
  const ui::UiRect r = header_.GetClientRect();
  return r.bottom - r.top;
}

bool CReportGrid::SetFlags(uint32_t flags) {
  // Only stores the bits and repaints. The header window is switched in ShowHeader, and the
  // borders of existing cells in SetCellBorders.
  flags_ = flags;
  if (IsWindow()) Invalidate();
  return true;
}

// Columns.

int CReportGrid::InsertColumn(int index, const ReportGridColumn& column) {
  // Names are the key for the lookups by name, so a second column of the same name is refused with
  // -1.
  if (FindColumnIndex(column.name) >= 0) return -1;
  // Out-of-range positions go to the nearest end: with 3 columns, 99 becomes 3 and -5 becomes 0.
  index = std::clamp(index, 0, GetColumnCount());
  columns_.insert(columns_.begin() + index, column);
  // A row with fewer than index cells is skipped, since the insert position would lie past its
  // end.
  for (ReportGridRow& row : rows_)
    if (static_cast<int>(row.cells.size()) >= index) row.cells.insert(row.cells.begin() + index, NewCell());
  // The empty item has to exist before UpdateHeaderItem can fill it.
  header_.InsertItem(index, {});
  UpdateHeaderItem(index);
  RelayoutColumns(index);
  return index;
}

int CReportGrid::AddColumn(int index, const char* name, const char* caption, int width, int align, int extra) {
  ReportGridColumn column;
  // The name is cut to the field before InsertColumn compares it, so two long names that differ
  // only beyond the cut count as the same.
  base::CopyToField(column.name, sizeof column.name, name);
  base::CopyToField(column.caption, sizeof column.caption, caption);
  column.width = width;
  column.align = align;
  column.extra = extra;
  column.flags = 1 | COL_VISIBLE;
  return InsertColumn(index, column);
}

bool CReportGrid::DeleteColumn(int index) {
  if (index < 0 || index >= GetColumnCount()) return false;
  header_.DeleteItem(index);
  columns_.erase(columns_.begin() + index);
  for (ReportGridRow& row : rows_)
    if (index < static_cast<int>(row.cells.size())) row.cells.erase(row.cells.begin() + index);
  // The count is already the reduced one: with 3 columns and the last one hot, deleting any column
  // leaves 2, and hot column 2 becomes -1.
  if (hot_column_ >= GetColumnCount()) hot_column_ = -1;
  RelayoutColumns(index);
  return true;
}

bool CReportGrid::DeleteColumnByName(const char* name) {
  const int index = FindColumnIndex(name);
  return index >= 0 && DeleteColumn(index);
}

// The pointer goes straight into the column list; changes made through it reach neither header nor
// layout until a setter runs.
ReportGridColumn* CReportGrid::FindColumn(const char* name) {
  const int index = FindColumnIndex(name);
  return index < 0 ? nullptr : &columns_[index];
}

int CReportGrid::FindColumnIndex(const char* name) const {
  // A null name matches nothing and gives -1.
  for (size_t i = 0; i < columns_.size(); ++i)
    if (name && std::strcmp(columns_[i].name, name) == 0) return static_cast<int>(i);
  return -1;
}

void CReportGrid::UpdateHeaderItem(int index) {
  const ReportGridColumn& c = columns_[index];
  // A hidden column has width 0 in the header only; its own width is kept, so showing it again
  // brings the old width back.
  header_.SetItem(index, {c.caption, (c.flags & COL_VISIBLE) ? c.width : 0, HeaderFormat(c.align)});
}

bool CReportGrid::ShowColumn(int index, bool show) {
  if (index < 0 || index >= GetColumnCount()) return false;
  ReportGridColumn& c = columns_[index];
  // The work is skipped when the column is already in the wanted state, which still counts as
  // success.
  if (((c.flags & COL_VISIBLE) != 0) != show) {
    c.flags = show ? (c.flags | COL_VISIBLE) : (c.flags & ~COL_VISIBLE);
    UpdateHeaderItem(index);
    RelayoutColumns(index);
  }
  return true;
}

bool CReportGrid::SetColumn(int index, const ReportGridColumn& column) {
  if (index < 0 || index >= GetColumnCount()) return false;
  // Replaces the whole record, name, flags and limits included, so the header item is rebuilt from
  // it.
  columns_[index] = column;
  UpdateHeaderItem(index);
  RelayoutColumns(index);
  return true;
}

bool CReportGrid::SetColumnWidth(int index, int width) {
  if (index < 0 || index >= GetColumnCount()) return false;
  if (columns_[index].width != width) {
    columns_[index].width = width;
    UpdateHeaderItem(index);
    RelayoutColumns(index);
  }
  return true;
}

int CReportGrid::GetColumnWidth(int index) const {
  return index >= 0 && index < GetColumnCount() ? columns_[index].width : 0;
}

bool CReportGrid::SetColumnMinWidth(const char* name, int width) {
  const int index = FindColumnIndex(name);
  if (index < 0) return false;
  ReportGridColumn& c = columns_[index];
  c.min_width = width;
  c.flags |= COL_MIN_WIDTH;
  // A narrower column is widened at once: width 50 with a minimum of 80 becomes 80. A hidden one
  // takes the new width without a layout, as it takes up no room.
  if (c.width < width) {
    c.width = width;
    UpdateHeaderItem(index);
    if (c.flags & COL_VISIBLE) RelayoutColumns(index);
  }
  return true;
}

bool CReportGrid::SetColumnMaxWidth(const char* name, int width) {
  const int index = FindColumnIndex(name);
  if (index < 0) return false;
  ReportGridColumn& c = columns_[index];
  c.max_width = width;
  c.flags |= COL_MAX_WIDTH;
  // The reverse of the minimum: width 200 with a maximum of 120 becomes 120, while a narrower
  // column keeps its width.
  if (c.width > width) {
    c.width = width;
    UpdateHeaderItem(index);
    if (c.flags & COL_VISIBLE) RelayoutColumns(index);
  }
  return true;
}

bool CReportGrid::SetColumnWidthPercent(const char* name, int percent) {
  const int index = FindColumnIndex(name);
  if (index < 0) return false;
  ReportGridColumn& c = columns_[index];
  c.percent = percent;
  c.flags |= COL_PERCENT_WIDTH;
  const ui::UiRect client = GetClientRect();
  // The cast drops the fraction: 10 percent of a client 333 wide is 33.3 and gives 33. The
  // percentage itself is kept in the column beside the result.
  const int width = static_cast<int>((client.right - client.left) * percent * 0.01);
  if (width != c.width) {
    c.width = width;
    UpdateHeaderItem(index);
    if (c.flags & COL_VISIBLE) RelayoutColumns(index);
  }
  return true;
}

// Rows.

ReportGridCell CReportGrid::NewCell() const {
  // Takes the grid's defaults as they are now; SetDefaultCallback, for one, affects only cells
  // made after it.
  ReportGridCell cell;
  cell.font = font_;
  cell.fill = kNone;
  cell.text_color = text_color_;
  cell.text_bk_color = text_bk_color_;
  cell.format = format_;
  cell.borders = (flags_ & RGF_CELL_BORDERS) ? 255 : 0;
  cell.callback = callback_;
  return cell;
}

// Does no layout, so that SetRowCount can add many rows and lay out once. A direct caller has to
// call RelayoutRows afterwards.
void CReportGrid::CreateRow(int index) {
  index = std::clamp(index, 0, GetRowCount());
  ReportGridRow row;
  row.index = index;
  row.height = row_height_;
  row.bk_color = kWhite;
  row.flags = ROW_VISIBLE;
  row.owner = this;
  // One cell for each column, which the column inserts and deletes then keep up.
  row.cells.assign(columns_.size(), NewCell());
  rows_.insert(rows_.begin() + index, std::move(row));
  // The rows after it moved down one.
  for (int& s : selected_)
    if (s >= index) ++s;
  // Selection and anchor stay with their rows: an insert at 2 turns selection {1, 3} into {1, 4}
  // and anchor 3 into 4. An anchor of -1 stays, as index is at least 0.
  if (anchor_ >= index) ++anchor_;
}

bool CReportGrid::InsertRow(int index) {
  CreateRow(index);
  // CreateRow clamped only its own copy, so the index is clamped again, against a count that is
  // now one higher: with 3 rows, 99 made row 3, and 3 is the result here too.
  RelayoutRows(std::clamp(index, 0, GetRowCount() - 1));
  return true;
}

// Deletes from start up to but not including end. Both are cut to the rows there are, and an empty
// range succeeds without a layout.
bool CReportGrid::DeleteRows(int start, int end) {
  start = std::max(start, 0);
  end = std::min(end, GetRowCount());
  if (start >= end) return true;
  rows_.erase(rows_.begin() + start, rows_.begin() + end);
  const int removed = end - start;
  // Deleting 2 to 5 from selection {1, 3, 6} keeps 1, drops 3 and turns 6 into 3, so the list
  // stays in ascending order.
  std::vector<int> kept;
  for (int s : selected_) {
    if (s < start)
      kept.push_back(s);
    else if (s >= end)
      kept.push_back(s - removed);
  }
  selected_ = std::move(kept);
  // The anchor moves up with its row, or becomes -1 when that row is deleted.
  if (anchor_ >= end)
    anchor_ -= removed;
  else if (anchor_ >= start)
    anchor_ = -1;
  // A hot row from start on is forgotten, not renumbered, because another row now lies under the
  // mouse.
  if (hot_row_ >= start) hot_row_ = -1;
  RelayoutRows(start);
  return true;
}

bool CReportGrid::SetRowCount(int count) {
  // A negative count empties the grid.
  count = std::max(count, 0);
  while (GetRowCount() < count) CreateRow(GetRowCount());
  if (GetRowCount() > count) {
    const int end = GetRowCount();
    // Goes through DeleteRows so that selection, anchor and hot row are corrected as well.
    DeleteRows(count, end);
  }
  // Needed for rows added above, which CreateRow leaves without a layout.
  RelayoutRows(0);
  return true;
}

bool CReportGrid::SetRowHeight(int index, int height) {
  ReportGridRow* row = GetRow(index);
  if (!row) return false;
  row->height = height;
  // Rows above keep their place, so the layout starts at this one.
  RelayoutRows(index);
  return true;
}

int CReportGrid::GetRowHeight(int index) const { return index >= 0 && index < GetRowCount() ? rows_[index].height : 0; }

bool CReportGrid::SetRowKind(int index, int kind) {
  ReportGridRow* row = GetRow(index);
  if (!row) return false;
  row->kind = kind;
  RelayoutRows(index);
  return true;
}

bool CReportGrid::SetRowData(int index, intptr_t data0, intptr_t data1) {
  ReportGridRow* row = GetRow(index);
  if (!row) return false;
  row->data[0] = data0;
  row->data[1] = data1;
  return true;
}

intptr_t CReportGrid::GetRowData(int index, int slot) const {
  // A bad row or slot gives 0, which a caller cannot tell from a stored 0.
  if (index < 0 || index >= GetRowCount() || slot < 0 || slot > 1) return 0;
  return rows_[index].data[slot];
}

ReportGridRow* CReportGrid::GetRow(int index) { return index >= 0 && index < GetRowCount() ? &rows_[index] : nullptr; }

int CReportGrid::GetCellCount(int row) const {
  return row >= 0 && row < GetRowCount() ? static_cast<int>(rows_[row].cells.size()) : 0;
}

// Cells.

ReportGridCell* CReportGrid::GetCell(int row, int column) {
  ReportGridRow* r = GetRow(row);
  return r ? r->GetCell(column) : nullptr;
}

const char* CReportGrid::GetCellText(int row, int column) {
  ReportGridCell* cell = GetCell(row, column);
  // Null means there is no such cell; a cell without text gives an empty string.
  return cell ? cell->text : nullptr;
}

bool CReportGrid::SetCell(int row, int column, const ReportGridCell& cell) {
  ReportGridCell* target = GetCell(row, column);
  if (!target) return false;
  *target = cell;
  // The given record may fill the field to its last byte, so the end is forced before the text is
  // read as a string.
  target->text[sizeof target->text - 1] = '\0';
  RedrawCell(row, column);
  return true;
}

bool CReportGrid::SetCellText(int row, int column, const char* text) {
  ReportGridCell* cell = GetCell(row, column);
  if (!cell) return false;
  base::CopyToField(cell->text, sizeof cell->text, text);
  RedrawCell(row, column);
  return true;
}

bool CReportGrid::SetCellText(int row, const char* name, const char* text) {
  const int column = FindColumnIndex(name);
  return column >= 0 && SetCellText(row, column, text);
}

bool CReportGrid::SetCellInt(int row, int column, int value) {
  // The longest int, -2147483648, takes 11 characters and the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return SetCellText(row, column, text);
}

bool CReportGrid::SetCellInt(int row, const char* name, int value) {
  const int column = FindColumnIndex(name);
  return column >= 0 && SetCellInt(row, column, value);
}

bool CReportGrid::SetCellDouble(int row, int column, double value, int precision) {
  char text[256];
  // 3.14159 with precision 2 gives "3.14"; a negative precision counts as 0 and gives "3". A very
  // large value is cut at 255 characters instead of running over the buffer.
  std::snprintf(text, sizeof text, "%.*f", std::clamp(precision, 0, 30), value);
  return SetCellText(row, column, text);
}

bool CReportGrid::SetCellDouble(int row, const char* name, double value, int precision) {
  const int column = FindColumnIndex(name);
  return column >= 0 && SetCellDouble(row, column, value, precision);
}

bool CReportGrid::SetCellTime(int row, int column, int32_t value) {
  // Times below 0 are shown as time 0.
  return SetCellText(row, column, CDateTimeUtil().FormatDateTime(std::max<int32_t>(value, 0), false).c_str());
}

bool CReportGrid::SetCellTime(int row, const char* name, int32_t value) {
  const int column = FindColumnIndex(name);
  return column >= 0 && SetCellTime(row, column, value);
}

bool CReportGrid::SetCellImage(int row, int column, const ui::CUiImage* image) {
  ReportGridCell* cell = GetCell(row, column);
  if (!cell) return false;
  // Keeps only the pointer, so the picture must live as long as a cell shows it.
  cell->image = image;
  RedrawCell(row, column);
  return true;
}

bool CReportGrid::SetCellCallback(int row, const char* name, ReportGridCellFn callback) {
  // An unknown name becomes column -1, for which GetCell gives null, so it ends in the same false
  // as a bad row.
  ReportGridCell* cell = GetCell(row, FindColumnIndex(name));
  if (!cell) return false;
  cell->callback = callback;
  return true;
}

bool CReportGrid::SetCellData(int row, int column, intptr_t data0, intptr_t data1) {
  ReportGridCell* cell = GetCell(row, column);
  if (!cell) return false;
  cell->data[0] = data0;
  cell->data[1] = data1;
  return true;
}

// Attributes: row -1 all cells, column -1 one row, else one cell.
template <typename Fn>
bool CReportGrid::ForCells(int row, int column, Fn fn) {
  // A negative row means the whole grid, whatever the column, and succeeds even with no cells. The
  // narrower cases return false for a missing row or cell and redraw only what they changed.
  if (row < 0) {
    for (ReportGridRow& r : rows_)
      for (ReportGridCell& c : r.cells) fn(c);
    if (IsWindow()) Invalidate();
    return true;
  }
  if (column < 0) {
    ReportGridRow* r = GetRow(row);
    if (!r) return false;
    for (ReportGridCell& c : r->cells) fn(c);
    RedrawRow(row);
    return true;
  }
  ReportGridCell* c = GetCell(row, column);
  if (!c) return false;
  fn(*c);
  RedrawCell(row, column);
  return true;
}

bool CReportGrid::SetBkColor(ui::COLORREF color, int row, int column) {
  // For the whole grid the value is remembered too; new cells still start without a fill of their
  // own.
  if (row < 0) bk_color_ = color;
  return ForCells(row, column, [color](ReportGridCell& c) { c.fill = color; });
}

bool CReportGrid::SetCellBorders(bool on, int row, int column) {
  // Updates the flag that NewCell reads, so rows added later get the same borders as the existing
  // ones.
  if (row < 0) flags_ = on ? (flags_ | RGF_CELL_BORDERS) : (flags_ & ~RGF_CELL_BORDERS);
  return ForCells(row, column, [on](ReportGridCell& c) { c.borders = on ? 255 : 0; });
}

bool CReportGrid::SetFont(const char* face, int size, int row, int column) {
  // Without a font table the result is null, and that null is written to the cells as well.
  ui::CUiFont* font = resources_ && resources_->fonts ? resources_->fonts->GetFont(face, size) : nullptr;
  if (row < 0) {
    font_ = font;
    // The header follows only a change for the whole grid, not one for a row or cell.
    header_.SetFont(font);
  }
  return ForCells(row, column, [font](ReportGridCell& c) { c.font = font; });
}

bool CReportGrid::SetTextFormat(uint32_t format, int row, int column) {
  if (row < 0) format_ = format;
  return ForCells(row, column, [format](ReportGridCell& c) { c.format = format; });
}

bool CReportGrid::SetTextColor(ui::COLORREF color, int row, int column) {
  if (row < 0) text_color_ = color;
  return ForCells(row, column, [color](ReportGridCell& c) { c.text_color = color; });
}

bool CReportGrid::SetTextBkColor(ui::COLORREF color, int row, int column) {
  if (row < 0) text_bk_color_ = color;
  return ForCells(row, column, [color](ReportGridCell& c) { c.text_bk_color = color; });
}

// Editors.

bool CReportGrid::AttachEditor(const ReportGridEditor& editor) {
  // Bindings are ordered by event, then scope, row and column: (1, 0, 5, 2) comes before (1, 1, 0,
  // 0). Nothing else in the record counts towards equality.
  auto key = [](const ReportGridEditor& e) { return std::tuple(e.event, e.scope, e.row, e.column); };
  auto at = std::lower_bound(editors_.begin(), editors_.end(), editor,
                             [&key](const ReportGridEditor& a, const ReportGridEditor& b) { return key(a) < key(b); });
  // The search gives the first entry not below the new key, so an equal one can only be here;
  // otherwise this is the place that keeps the table sorted.
  if (at != editors_.end() && key(*at) == key(editor)) return false;
  editors_.insert(at, editor);
  return true;
}
