// The report grid's layout: column and row placement, the hit test and the
// widths that follow the client size.

#include <algorithm>

#include "gui/unused/report_grid.h"

// Places the visible columns side by side from x 0, then copies their edges into the cells of the
// visible rows. Widths 50, 50, 50 give lefts 0, 50, 100; with the middle column hidden the third
// starts at 50. Columns are recomputed from the left whatever first is; first only limits which
// cells are rewritten, so nothing before it may have moved.
void CReportGrid::RelayoutColumns(int first) {
  int x = 0;
  for (ReportGridColumn& c : columns_) {
    if (!(c.flags & COL_VISIBLE)) continue;
    c.left = x;
    c.right = x + c.width;
    c.top = 0;
    c.header_height = header_height_;
    x = c.right;
  }
  int right_edge = 0;
  for (ReportGridRow& row : rows_) {
    // Cells of a kind-1 row span the client width instead of following the columns; RelayoutRows
    // sets their edges.
    if (!(row.flags & ROW_VISIBLE) || row.kind == 1) continue;
    const int count = std::min<int>(static_cast<int>(row.cells.size()), GetColumnCount());
    for (int i = std::max(first, 0); i < count; ++i) {
      const ReportGridColumn& c = columns_[i];
      if (!(c.flags & COL_VISIBLE)) continue;
      ReportGridCell& cell = row.cells[i];
      cell.left = c.left;
      cell.right = c.right;
      cell.top = row.top;
      cell.bottom = row.top + row.height;
      right_edge = cell.right;
    }
  }
  // HitTest searches this index by binary search, so it holds visible columns only and is sorted
  // by left edge.
  column_index_.clear();
  for (int i = 0; i < GetColumnCount(); ++i)
    if (columns_[i].flags & COL_VISIBLE) column_index_.push_back({i, columns_[i].left, columns_[i].width});
  std::stable_sort(column_index_.begin(), column_index_.end(),
                   [](const ColumnSpan& a, const ColumnSpan& b) { return a.left < b.left; });
  SetContentSize(right_edge, GetContentHeight());
  if (IsWindow()) Invalidate();
}

// Stacks the visible rows from first on and sets their cells' edges. Rows above first keep their
// tops, which must already be right, because the start is taken from the nearest visible one.
void CReportGrid::RelayoutRows(int first) {
  const int start_y = (flags_ & RGF_HEADER) ? header_height_ : 0;
  first = std::max(first, 0);
  int y = start_y;
  // With a 20-pixel header and 20-pixel rows, first 2 finds row 1 at top 40 and starts at 60. If
  // no visible row lies above, y stays just below the header.
  for (int i = std::min(first, GetRowCount()) - 1; i >= 0; --i)
    if (rows_[i].flags & ROW_VISIBLE) {
      y = rows_[i].top + rows_[i].height;
      break;
    }
  const ui::UiRect client = GetClientRect();
  int bottom = 0;
  for (int i = first; i < GetRowCount(); ++i) {
    ReportGridRow& row = rows_[i];
    if (!(row.flags & ROW_VISIBLE)) continue;
    row.top = y;
    for (size_t k = 0; k < row.cells.size(); ++k) {
      ReportGridCell& cell = row.cells[k];
      cell.top = y;
      cell.bottom = y + row.height;
      if (row.kind == 1) {
        cell.left = 0;
        cell.right = client.right - client.left;
      } else if (k < columns_.size()) {
        cell.left = columns_[k].left;
        cell.right = columns_[k].right;
      }
      bottom = cell.bottom;
    }
    y += row.height;
  }
  // The row index is rebuilt whole from the start. It comes out in ascending order of top, so
  // unlike the column index it needs no sort.
  row_index_.clear();
  y = start_y;
  for (int i = 0; i < GetRowCount(); ++i) {
    if (!(rows_[i].flags & ROW_VISIBLE)) continue;
    row_index_.push_back({i, y, rows_[i].height});
    y += rows_[i].height;
  }
  SetContentSize(GetContentWidth(), bottom);
  if (IsWindow()) Invalidate();
}

// Takes a point in content coordinates, so callers add the scroll position first. Column and row
// are looked up separately and either can stay -1: a point over the header strip can have a column
// but no row.
void CReportGrid::HitTest(ui::UiPoint p, int* column, int* row) const {
  *column = -1;
  *row = -1;
  if (!column_index_.empty() && p.x < column_index_.back().left + column_index_.back().width) {
    // Finds the first span that starts after the point; the one before it holds the point. With
    // lefts 0, 50, 100 an x of 50 stops at 100 and gives the second span, so a left edge belongs
    // to its own column.
    auto after = std::upper_bound(column_index_.begin(), column_index_.end(), p.x,
                                  [](int x, const ColumnSpan& s) { return x < s.left; });
    if (after != column_index_.begin()) *column = (after - 1)->index;
  }
  if (!row_index_.empty() && p.y < row_index_.back().top + row_index_.back().height) {
    auto after =
        std::upper_bound(row_index_.begin(), row_index_.end(), p.y, [](int y, const RowSpan& s) { return y < s.top; });
    if (after != row_index_.begin()) *row = (after - 1)->index;
  }
}

// The percent width is computed first and then limited, and the maximum is applied last, so it
// wins over a larger minimum. 10 percent of a 600-pixel client is 60, which a maximum of 40 cuts
// to 40.
void CReportGrid::ApplyLimits(ReportGridColumn& c, int client_width) const {
  if (c.flags & COL_PERCENT_WIDTH) c.width = static_cast<int>(client_width * c.percent * 0.01);
  if ((c.flags & COL_MIN_WIDTH) && c.width < c.min_width) c.width = c.min_width;
  if ((c.flags & COL_MAX_WIDTH) && c.width > c.max_width) c.width = c.max_width;
}

void CReportGrid::OnSize(int cx, int cy) {
  CScrollPanel::OnSize(cx, cy);
  // A size change before the grid and its header both exist lays out nothing here.
  if (!IsWindow() || !header_.IsWindow()) return;
  for (int i = 0; i < GetColumnCount(); ++i) {
    ApplyLimits(columns_[i], cx);
    UpdateHeaderItem(i);
  }
  RelayoutColumns(0);
  header_.MoveWindow({0, 0, cx, header_height_});
}

bool CReportGrid::OnNotify(int id, ui::UiNotify& notify) {
  if (id != kHeaderId || notify.from != &header_) return CScrollPanel::OnNotify(id, notify);
  switch (notify.code) {
    case ui::HDN_BEGINTRACK:
    case ui::HDN_ITEMCHANGED: return OnHeaderNotify(static_cast<ui::UiNmHeader&>(notify));
    default: return true;  // clicks, double clicks and tracking change nothing
  }
}

// A divider drag sets the column's width, kept within its minimum and
// maximum (the header item is put back to the kept width), and lays the
// columns out from it. A hidden column's divider (its header item has no
// width) is not dragged, so the column stays hidden.
bool CReportGrid::OnHeaderNotify(ui::UiNmHeader& header) {
  if (header.item < 0 || header.item >= GetColumnCount()) return true;
  ReportGridColumn& c = columns_[header.item];
  if (header.code == ui::HDN_BEGINTRACK) {
    if (!(c.flags & COL_VISIBLE)) header.result = 1;
    return true;
  }
  // The limits are applied directly and not through ApplyLimits, which would replace the dragged
  // width of a percent column at once. Such a column goes back to its percentage at the next
  // OnSize.
  c.width = header.width;
  if ((c.flags & COL_MIN_WIDTH) && c.width < c.min_width) c.width = c.min_width;
  if ((c.flags & COL_MAX_WIDTH) && c.width > c.max_width) c.width = c.max_width;
  if (c.width != header.width) UpdateHeaderItem(header.item);
  // Columns left of the dragged divider keep their places, so only cells from this column on are
  // rewritten.
  RelayoutColumns(header.item);
  return true;
}
