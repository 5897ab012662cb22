// The report grid's mouse protocol: hover events, the click wait that tells
// a click from a double click, selection and editors.

#include <algorithm>

#include "gui/unused/hover_fill.h"
#include "gui/unused/report_grid.h"
#include "ui/windows/ui_keys.h"

namespace {

constexpr uintptr_t kClickTimer = 0;
constexpr uint32_t kWmKeyUp = 0x0101;

// These are the events that close an open editor; hover, enter and leave events let it stay.
bool IsClickEvent(int event) {
  return event == RGN_RCLICK || event == RGN_RDBLCLK || event == RGN_CLICK || event == RGN_DBLCLK;
}

}  // namespace

// Reports an event to the cell's callback; a cell without one gets neither the event nor an
// editor. The old editor is hidden before ShowEditors may open the next, and the callback runs
// last, when the editor for this event is already showing.
void CReportGrid::FireCellEvent(int row, int column, int event) {
  ReportGridCell* cell = GetCell(row, column);
  if (!cell || !cell->callback) return;
  if (IsClickEvent(event) && active_editor_) {
    active_editor_->ShowWindow(ui::SW_HIDE);
    active_editor_ = nullptr;
  }
  ShowEditors(event);
  cell->callback(this, cell, row, column, event);
}

// Works on the hot cell, not on the cell given to FireCellEvent, so the two must agree when an
// event is fired. The first registered editor whose event and scope match is shown and later
// matches are ignored.
void CReportGrid::ShowEditors(int event) {
  ReportGridCell* cell = GetCell(hot_row_, hot_column_);
  if (!cell) return;
  for (const ReportGridEditor& e : editors_) {
    if (e.event != event || !e.window) continue;
    const bool match = (e.scope == RGE_CELL && e.row == hot_row_ && e.column == hot_column_) ||
                       (e.scope == RGE_ROW && e.row == hot_row_) || (e.scope == RGE_COLUMN && e.column == hot_column_);
    if (!match) continue;
    e.window->MoveWindow({cell->left, cell->top, cell->right, cell->bottom});
    e.window->SetWindowText(cell->text);
    e.window->ShowWindow(ui::SW_SHOW);
    active_editor_ = e.window;
    return;
  }
}

// Movement inside the hot cell only sends hover events. When the cell changes, the old one is told
// and repainted first, then the hot position moves, then the new cell gets either its enter event
// or a wash.
void CReportGrid::OnMouseMove(uint32_t /*flags*/, ui::UiPoint p) {
  int column = -1, row = -1;
  HitTest({p.x + GetScrollX(), p.y + GetScrollY()}, &column, &row);
  if (column == hot_column_ && row == hot_row_) {
    FireCellEvent(row, column, RGN_HOVER);
    return;
  }
  FireCellEvent(hot_row_, hot_column_, RGN_LEAVE);
  // Must run while hot_row_ and hot_column_ still name the old cell, or its wash would stay on the
  // screen.
  if (hover_fill_) InvalidateHotCell();
  hover_fill_ = false;
  hot_column_ = column;
  hot_row_ = row;
  ReportGridCell* cell = GetCell(row, column);
  if (cell && cell->callback) {
    FireCellEvent(row, column, RGN_ENTER);
  } else if (cell) {
    hover_fill_ = true;
    hover_color_ = NextHoverColor();
    InvalidateHotCell();
  }
}

// The colour is written only when a wash is showing; otherwise the caller's value is left as it
// was.
bool CReportGrid::GetHoverFill(ui::COLORREF* color) const {
  if (hover_fill_ && color) *color = hover_color_;
  return hover_fill_;
}

void CReportGrid::InvalidateHotCell() {
  if (const ReportGridCell* cell = GetCell(hot_row_, hot_column_); cell && IsWindow()) InvalidateRect(ViewRect(*cell));
}

// Selection changes at the press, but the click event waits for the timer. A double click within
// the wait sets the flag and OnTimer then stays silent; if the wait ends first, both events are
// sent.
void CReportGrid::OnLButtonDown(uint32_t flags, ui::UiPoint p) {
  double_click_seen_ = false;
  SetTimer(kClickTimer, kClickWaitMs);
  UpdateSelection(flags, p);
}

void CReportGrid::OnTimer(uintptr_t id) {
  if (id != kClickTimer) return;
  // The timer is stopped at its first tick, so one press gives at most one click event.
  KillTimer(kClickTimer);
  if (!double_click_seen_) FireCellEvent(hot_row_, hot_column_, RGN_CLICK);
}

void CReportGrid::OnLButtonDblClk(uint32_t /*flags*/, ui::UiPoint /*p*/) {
  double_click_seen_ = true;
  FireCellEvent(hot_row_, hot_column_, RGN_DBLCLK);
}

void CReportGrid::OnRButtonUp(uint32_t /*flags*/, ui::UiPoint /*p*/) {
  FireCellEvent(hot_row_, hot_column_, RGN_RCLICK);
}

void CReportGrid::OnRButtonDblClk(uint32_t /*flags*/, ui::UiPoint /*p*/) {
  FireCellEvent(hot_row_, hot_column_, RGN_RDBLCLK);
}

bool CReportGrid::OnPreTranslate(const ui::UiMsg& msg) {
  return msg.message == ui::WM_KEYDOWN || msg.message == kWmKeyUp;
}

// Ctrl toggles the row, Shift adds the range from the anchor to what is already selected, and a
// plain press leaves just this row. The list stays sorted and without duplicates, which the binary
// searches rely on. A press outside the cells changes nothing.
void CReportGrid::UpdateSelection(uint32_t flags, ui::UiPoint p) {
  int column = -1, row = -1;
  HitTest({p.x + GetScrollX(), p.y + GetScrollY()}, &column, &row);
  if (column < 0 || row < 0) return;
  std::vector<int> next = selected_;
  if (flags & ui::MK_CONTROL) {
    auto at = std::lower_bound(next.begin(), next.end(), row);
    if (at != next.end() && *at == row)
      next.erase(at);
    else
      next.insert(at, row);
  } else if ((flags & ui::MK_SHIFT) && anchor_ >= 0) {
    // With row 2 selected as the anchor, a press on row 4 inserts 3 and 4 and gives 2, 3, 4.
    // Taking the minimum and maximum lets the range run upwards too.
    for (int r = std::min(anchor_, row); r <= std::max(anchor_, row); ++r)
      if (!std::binary_search(next.begin(), next.end(), r))
        next.insert(std::lower_bound(next.begin(), next.end(), r), r);
  } else {
    next = {row};
  }
  // The anchor follows each press that hits a cell, Shift presses included, so the next range
  // starts from here.
  anchor_ = row;
  // The row flags are what drawing reads, so they are brought in step with the list. The count
  // check skips old entries for rows that no longer exist.
  for (int r : selected_)
    if (!std::binary_search(next.begin(), next.end(), r) && r < GetRowCount()) rows_[r].flags &= ~ROW_SELECTED;
  for (int r : next) rows_[r].flags |= ROW_SELECTED;
  selected_ = std::move(next);
  Invalidate();
}
