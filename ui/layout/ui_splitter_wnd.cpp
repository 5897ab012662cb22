/*
 * Lays panes out in a grid and lets the user drag the bars between them. SetColumnInfo and
 * SetRowInfo store ideal sizes, Share turns those into positions, and RecalcLayout moves the pane
 * windows to them. A press on a bar records which bar it is and how far into it the pointer is,
 * then shows an outline that follows the mouse. StopTracking ends the drag either way and, when
 * accepted, writes the new ideal size and lays out again. The tracking fields mean something only
 * between the press and that call.
 */
#include "ui/layout/ui_splitter_wnd.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "ui/drawing/ui_dc.h"
#include "ui/windows/ui_sys.h"

namespace ui {
namespace {

// The dragged outline: a dark bar over the panes.
class SplitOutline : public CUiWindow {
 protected:
  void OnPaint(CUiDC& dc) override { dc.FillSolidRect(GetClientRect(), UiSys::GetSysColor(COLOR_3DDKSHADOW)); }
};

}  // namespace

// QPointer turns null when its widget is deleted, so a widget that dies during the drag is skipped
// when the focus goes back.
struct CUiSplitterWnd::FocusKeeper {
  QPointer<QWidget> widget;
};

CUiSplitterWnd::CUiSplitterWnd() = default;
CUiSplitterWnd::~CUiSplitterWnd() = default;

bool CUiSplitterWnd::CreateStatic(CUiWindow* parent, int rows, int cols, int id, const UiRect& rect) {
  // The limit keeps pane ids unique: each row owns 16 ids, so a column 16 in row 0 would share its
  // id with column 0 in row 1.
  if (rows < 1 || cols < 1 || rows > kMaxPanes || cols > kMaxPanes) return false;
  rows_.assign(rows, Line{});
  cols_.assign(cols, Line{});
  return Create(parent, id, "", rect);
}

CUiWindow* CUiSplitterWnd::GetPane(int row, int col) const {
  if (row < 0 || col < 0 || row >= GetRowCount() || col >= GetColumnCount()) return nullptr;
  // Panes are looked up by child id on each call, so a cell without a window gives null.
  return GetDlgItem(IdFromRowCol(row, col));
}

void CUiSplitterWnd::SetColumnInfo(int col, int ideal, int min) {
  if (col < 0 || col >= GetColumnCount()) return;
  // This only stores the values; the panes stay where they are until RecalcLayout runs.
  cols_[col].ideal = std::max(ideal, 0);
  cols_[col].min = std::max(min, 0);
}

bool CUiSplitterWnd::GetColumnInfo(int col, int* current, int* min) const {
  if (col < 0 || col >= GetColumnCount()) return false;
  if (current) *current = cols_[col].current;
  if (min) *min = cols_[col].min;
  return true;
}

void CUiSplitterWnd::SetRowInfo(int row, int ideal, int min) {
  if (row < 0 || row >= GetRowCount()) return;
  rows_[row].ideal = std::max(ideal, 0);
  rows_[row].min = std::max(min, 0);
}

bool CUiSplitterWnd::GetRowInfo(int row, int* current, int* min) const {
  if (row < 0 || row >= GetRowCount()) return false;
  if (current) *current = rows_[row].current;
  if (min) *min = rows_[row].min;
  return true;
}

// With an extent of 400, a gap of 8 and ideals of 100 and 0, the first line gets 0..100 and the
// last starts at 108 with the remaining 292. If the first had an ideal of 5 and a minimum of 10 it
// would get 0, and the last would start at 8. The last line's ideal and minimum are not used.
void CUiSplitterWnd::Share(std::vector<Line>& lines, int extent, int gap) {
  int pos = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    Line& line = lines[i];
    line.start = pos;
    const bool last = i + 1 == lines.size();
    int size = last ? extent - pos : line.ideal;
    if (!last && size < line.min) size = 0;
    // A line never passes the extent: an ideal of 100 in an extent of 50 gives 50, and lines after
    // it get 0.
    line.current = std::clamp(size, 0, std::max(extent - pos, 0));
    pos = std::min(pos + line.current + gap, extent);
  }
}

void CUiSplitterWnd::RecalcLayout() {
  if (!IsWindow()) return;
  const UiRect client = GetClientRect();
  Share(cols_, client.right - client.left, m_cxSplitterGap);
  Share(rows_, client.bottom - client.top, m_cySplitterGap);
  for (int r = 0; r < GetRowCount(); ++r) {
    for (int c = 0; c < GetColumnCount(); ++c) {
      CUiWindow* pane = GetPane(r, c);
      if (!pane) continue;
      const Line& col = cols_[c];
      const Line& row = rows_[r];
      // A border shared with a bar reaches into it.
      const int left = col.start - (c > 0 ? m_cxBorderShare : 0);
      const int top = row.start - (r > 0 ? m_cyBorderShare : 0);
      const int right = col.start + col.current + (c + 1 < GetColumnCount() ? m_cxBorderShare : 0);
      const int bottom = row.start + row.current + (r + 1 < GetRowCount() ? m_cyBorderShare : 0);
      pane->MoveWindow({left, top, right, bottom});
    }
  }
  // The bars are the splitter's own background showing between the panes, so they need a repaint
  // when the panes move.
  Invalidate();
}

void CUiSplitterWnd::OnSize(int /*cx*/, int /*cy*/) { RecalcLayout(); }

void CUiSplitterWnd::OnPaint(CUiDC& dc) { dc.FillSolidRect(GetClientRect(), UiSys::GetSysColor(COLOR_BTNFACE)); }

CUiSplitterWnd::Track CUiSplitterWnd::HitBar(UiPoint p, int* index) const {
  // The last column has no bar after it. Columns are tested before rows, so a press where two bars
  // cross drags the column bar. A column ending at 100 with a gap of 8 is hit from 100 to 107.
  for (int c = 0; c + 1 < GetColumnCount(); ++c) {
    const int end = cols_[c].start + cols_[c].current;
    if (p.x >= end && p.x < end + m_cxSplitterGap) {
      *index = c;
      return Track::kColumn;
    }
  }
  for (int r = 0; r + 1 < GetRowCount(); ++r) {
    const int end = rows_[r].start + rows_[r].current;
    if (p.y >= end && p.y < end + m_cySplitterGap) {
      *index = r;
      return Track::kRow;
    }
  }
  return Track::kNone;
}

// Gives the dragged bar's start. Taking off the press offset keeps the bar from jumping to the
// pointer: pressed at 103 on a bar at 100, a pointer at 203 gives 200. The bar stops at the start
// of its own line and one outline thickness before the client's far edge.
int CUiSplitterWnd::ClampedPos(UiPoint p) const {
  const UiRect client = GetClientRect();
  if (tracking_ == Track::kColumn)
    return std::clamp(p.x - track_offset_, cols_[track_index_].start, std::max(client.right - m_cxSplitter, 0));
  return std::clamp(p.y - track_offset_, rows_[track_index_].start, std::max(client.bottom - m_cySplitter, 0));
}

UiRect CUiSplitterWnd::OutlineAt(int pos) const {
  const UiRect client = GetClientRect();
  if (tracking_ == Track::kColumn) return {pos, client.top, pos + m_cxSplitter, client.bottom};
  return {client.left, pos, client.right, pos + m_cySplitter};
}

void CUiSplitterWnd::OnLButtonDown(uint32_t /*flags*/, UiPoint p) {
  int index = -1;
  const Track bar = HitBar(p, &index);
  if (bar == Track::kNone) return;
  // These three fields must be set before ClampedPos and OutlineAt are called below, because both
  // read them.
  tracking_ = bar;
  track_index_ = index;
  const Line& line = bar == Track::kColumn ? cols_[index] : rows_[index];
  track_offset_ = (bar == Track::kColumn ? p.x : p.y) - (line.start + line.current);
  SetCapture();
  // The keys come here while dragging, so that Esc can drop the drag.
  old_focus_ = std::make_unique<FocusKeeper>(FocusKeeper{QApplication::focusWidget()});
  SetFocus();
  // Made last, the outline lies over the panes.
  outline_ = std::make_unique<SplitOutline>();
  outline_->Create(this, -1, "", OutlineAt(ClampedPos(p)));
}

void CUiSplitterWnd::OnMouseMove(uint32_t /*flags*/, UiPoint p) {
  int index = -1;
  // During a drag the cursor keeps the bar's shape even when the pointer has left the bar.
  const Track bar = tracking_ != Track::kNone ? tracking_ : HitBar(p, &index);
  SetCursor(bar == Track::kColumn ? IDC_SIZEWE : bar == Track::kRow ? IDC_SIZENS : IDC_ARROW);
  if (tracking_ != Track::kNone && outline_) outline_->MoveWindow(OutlineAt(ClampedPos(p)));
}

void CUiSplitterWnd::OnLButtonUp(uint32_t /*flags*/, UiPoint p) {
  if (tracking_ != Track::kNone) StopTracking(true, p);
}

bool CUiSplitterWnd::OnPreTranslate(const UiMsg& msg) {
  // Esc is taken here, so that it neither reaches a pane nor closes a
  // dialog that holds the splitter.
  if (tracking_ == Track::kNone || msg.message != WM_KEYDOWN || msg.wparam != VK_ESCAPE) return false;
  StopTracking(false, {});
  return true;
}

void CUiSplitterWnd::StopTracking(bool accept, UiPoint p) {
  if (accept) {
    // The position must be worked out before the tracking fields are cleared, since ClampedPos
    // depends on them.
    const int pos = ClampedPos(p);
    Line& line = tracking_ == Track::kColumn ? cols_[track_index_] : rows_[track_index_];
    // Minimums are not applied here. A release that leaves less than the minimum is stored as it
    // is, and Share then hides the line.
    line.ideal = pos - line.start;
  }
  tracking_ = Track::kNone;
  track_index_ = -1;
  ReleaseCapture();
  outline_.reset();
  if (old_focus_ && old_focus_->widget) old_focus_->widget->setFocus(Qt::OtherFocusReason);
  old_focus_.reset();
  if (accept) RecalcLayout();
}

}  // namespace ui
