// The report list's answers to the mouse: row clicks and selection, header
// clicks and divider drags.

#include <algorithm>

#include "ui/lists/ui_list_view.h"

namespace ui {
namespace {

constexpr int kDividerGrip = 3;

}  // namespace

int CUiListView::DividerAt(UiPoint p) const {
  if (p.y >= HeaderHeight()) return -1;
  // From the right: of columns that end at the same place, a hidden one
  // behind a shown one is the one grabbed.
  for (int i = GetColumnCount() - 1; i >= 0; --i) {
    int right = ColumnLeft(i) + columns_[i].width;
    if (p.x >= right - kDividerGrip && p.x <= right + kDividerGrip) return i;
  }
  return -1;
}

bool CUiListView::SendHeader(int code, int column) {
  UiNmHeader nm;
  nm.item = column;
  nm.width = GetColumnWidth(column);
  Send(nm, code);
  return nm.result == 0;
}

void CUiListView::SendClick(int code, UiPoint p) {
  UiNmListView nm;
  int column = -1;
  nm.item = HitTest(p, nullptr, &column);
  nm.sub_item = column;
  nm.action = p;
  nm.param = nm.item >= 0 ? GetItemData(nm.item) : 0;
  Send(nm, code);
}

void CUiListView::ClickRow(int row, uint32_t flags) {
  bool single = (style_ & LVS_SINGLESEL) != 0;
  bool toggle = !single && (flags & MK_CONTROL) && row >= 0;
  int from = row;
  int to = row;
  if (!single && (flags & MK_SHIFT) && anchor_ >= 0 && row >= 0) {
    from = std::min(anchor_, row);
    to = std::max(anchor_, row);
  } else if (row >= 0) {
    anchor_ = row;
  }
  int focus = row >= 0 ? row : focus_;
  // One LVN_ITEMCHANGED per row whose state changes.
  for (int r = 0; r < GetItemCount(); ++r) {
    bool selected = GetItemState(r, LVIS_SELECTED) != 0;
    bool want = toggle ? (r == row ? !selected : selected) : (r >= from && r <= to && row >= 0);
    uint32_t state = (want ? uint32_t{LVIS_SELECTED} : 0u) | (r == focus ? uint32_t{LVIS_FOCUSED} : 0u);
    if (GetItemState(r, LVIS_SELECTED | LVIS_FOCUSED) != state) SetItemState(r, state, LVIS_SELECTED | LVIS_FOCUSED);
  }
}

void CUiListView::OnLButtonDown(uint32_t flags, UiPoint p) {
  dblclk_press_ = false;
  SetFocus();
  if (p.y < HeaderHeight()) {
    int divider = DividerAt(p);
    if (divider >= 0) {
      if (!SendHeader(HDN_BEGINTRACK, divider)) return;
      tracking_ = divider;
      track_start_x_ = p.x;
      track_start_width_ = GetColumnWidth(divider);
      SetCapture();
      return;
    }
    int column = -1;
    for (int i = 0; i < GetColumnCount(); ++i) {
      if (p.x >= ColumnLeft(i) && p.x < ColumnLeft(i) + columns_[i].width) column = i;
    }
    if (column >= 0 && !(style_ & LVS_NOSORTHEADER)) {
      UiNmListView nm;
      nm.item = -1;
      nm.sub_item = column;
      nm.action = p;
      Send(nm, LVN_COLUMNCLICK);
    }
    return;
  }
  uint32_t hit = 0;
  const int row = HitTest(p, &hit);
  // A click on a row's check box flips it and leaves the selection alone.
  if (row >= 0 && hit == LVHT_ONITEMSTATEICON) return ToggleCheck(row);
  ClickRow(row, flags);
}

void CUiListView::OnMouseMove(uint32_t, UiPoint p) {
  if (tracking_ < 0) return;
  SetColumnWidth(tracking_, std::max(0, track_start_width_ + p.x - track_start_x_));
}

void CUiListView::OnLButtonUp(uint32_t, UiPoint p) {
  if (tracking_ >= 0) {
    int column = tracking_;
    tracking_ = -1;
    ReleaseCapture();
    SendHeader(HDN_ENDTRACK, column);
    return;
  }
  // The release that ends a double click is no click of its own: the
  // parent sees one click, then one double click.
  const bool after_dblclk = dblclk_press_;
  dblclk_press_ = false;
  if (p.y >= HeaderHeight() && !after_dblclk) SendClick(NM_CLICK, p);
}

void CUiListView::OnLButtonDblClk(uint32_t, UiPoint p) {
  dblclk_press_ = true;
  if (p.y < HeaderHeight()) {
    int divider = DividerAt(p);
    if (divider >= 0) SendHeader(HDN_DIVIDERDBLCLICK, divider);
    return;
  }
  // The second click of a double click on a check box flips it again.
  uint32_t hit = 0;
  const int row = HitTest(p, &hit);
  if (row >= 0 && hit == LVHT_ONITEMSTATEICON) ToggleCheck(row);
  SendClick(NM_DBLCLK, p);
}

void CUiListView::OnRButtonDown(uint32_t, UiPoint p) {
  if (p.y < HeaderHeight()) return;
  SetFocus();
  // A right click on a row that is not selected selects it alone first.
  int row = HitTest(p);
  if (row >= 0 && !GetItemState(row, LVIS_SELECTED)) ClickRow(row, 0);
  SendClick(NM_RCLICK, p);
}

}  // namespace ui
