/*
 * Draws a row of column headings and turns mouse input into notifications to whoever handles them.
 * A press near a divider starts a width drag, and any other press on an item starts a button press
 * if the style has HDS_BUTTONS; tracking_ and pressed_ hold the item concerned, or -1. Handlers
 * run inside Send and may insert or delete items, which shifts those two indexes, so code that
 * goes on after a notification checks its index again. Item positions are not stored but summed
 * from the widths.
 */
#include "ui/lists/ui_header_ctrl.h"

#include <algorithm>

#include "ui/drawing/ui_dc.h"
#include "ui/windows/ui_notify_access.h"
#include "ui/windows/ui_sys.h"

namespace ui {
namespace {

// How far from a divider a press still grabs it.
constexpr int kDividerGrip = 3;

}  // namespace

bool CUiHeaderCtrl::Create(CUiWindow* parent, int id, const UiRect& rect, uint32_t style) {
  return CUiWindow::Create(parent, id, "", rect, style);
}

int CUiHeaderCtrl::InsertItem(int index, const UiHdItem& item) {
  // An index out of range goes to the nearest end, so callers need the returned index to know
  // where the item landed.
  index = std::clamp(index, 0, GetItemCount());
  items_.insert(items_.begin() + index, item);
  // The drag and the press follow their item.
  if (tracking_ >= index) ++tracking_;
  if (pressed_ >= index) ++pressed_;
  if (IsWindow()) Invalidate();
  return index;
}

bool CUiHeaderCtrl::DeleteItem(int index) {
  if (index < 0 || index >= GetItemCount()) return false;
  items_.erase(items_.begin() + index);
  // The order matters little to the eye but keeps one step per case: a deleted item's drag becomes
  // -1, which the next test then leaves alone.
  if (tracking_ == index) tracking_ = -1;
  if (tracking_ > index) --tracking_;
  if (pressed_ == index) pressed_ = -1;
  if (pressed_ > index) --pressed_;
  if (IsWindow()) Invalidate();
  return true;
}

bool CUiHeaderCtrl::SetItem(int index, const UiHdItem& item) {
  if (index < 0 || index >= GetItemCount()) return false;
  items_[index] = item;
  // A negative width would move the items after it to the left, so it is stored as 0, which hides
  // the item.
  items_[index].width = std::max(0, item.width);
  if (IsWindow()) Invalidate();
  return true;
}

bool CUiHeaderCtrl::GetItem(int index, UiHdItem* item) const {
  if (item == nullptr || index < 0 || index >= GetItemCount()) return false;
  *item = items_[index];
  return true;
}

bool CUiHeaderCtrl::GetItemRect(int index, UiRect* rect) const {
  if (rect == nullptr || index < 0 || index >= GetItemCount()) return false;
  const int left = Left(index);
  *rect = UiRect{left, 0, left + items_[index].width, GetClientRect().bottom};
  return true;
}

void CUiHeaderCtrl::SetFont(CUiFont* font) {
  font_ = font;
  if (IsWindow()) Invalidate();
}

// Hidden items have width 0 and add nothing: widths 100, 0 and 50 start at 0, 100 and 100.
int CUiHeaderCtrl::Left(int index) const {
  int x = 0;
  for (int i = 0; i < index; ++i) x += items_[i].width;
  return x;
}

int CUiHeaderCtrl::DividerAt(UiPoint p) const {
  // Of items that end at the same place (hidden ones behind a shown one), a
  // press on the divider or left of it grabs the first, right of it the last,
  // so a hidden item can be widened again.
  int found = -1;
  // With widths 100 and 0 both dividers lie at 100. A press at 100 stops at item 0, while one at
  // 102 goes on to item 1 and can widen it. The grip reaches from 97 to 103.
  for (int i = 0; i < GetItemCount(); ++i) {
    const int right = Left(i) + items_[i].width;
    if (p.x < right - kDividerGrip || p.x > right + kDividerGrip) continue;
    if (found >= 0 && p.x <= right) break;
    found = i;
  }
  return found;
}

int CUiHeaderCtrl::ItemAt(UiPoint p) const {
  if (p.y < 0 || p.y >= GetClientRect().bottom) return -1;
  int x = 0;
  for (int i = 0; i < GetItemCount(); ++i) {
    // The right edge belongs to the next item, so a zero-width item is never hit.
    if (p.x >= x && p.x < x + items_[i].width) return i;
    x += items_[i].width;
  }
  return -1;
}

// Returns true when the handler left the result at 0; a nonzero result refuses the action for
// those callers that look at it.
bool CUiHeaderCtrl::Send(int code, int item, int width) {
  UiNmHeader nm;
  nm.from = this;
  nm.id_from = GetDlgCtrlID();
  nm.code = code;
  nm.item = item;
  nm.width = width;
  UiNotifyAccess::Send(*this, nm);
  return nm.result == 0;
}

void CUiHeaderCtrl::Track(int x, bool final) {
  const int item = tracking_;
  // The width is always worked out from the start of the drag, so moves do not add up rounding or
  // refused steps. Pressed at 103 on a width of 100, a pointer at 153 gives 150; far to the left
  // it stops at 0.
  const int width = std::max(0, track_start_width_ + x - track_start_x_);
  if (!final) {
    Send(HDN_TRACK, item, width);
    // Without HDS_FULLDRAG a move only reports the width it would give, and the item changes on
    // release.
    if (!(GetStyle() & HDS_FULLDRAG)) return;
  }
  // A handler may have removed the item.
  if (tracking_ != item || width == items_[item].width) return;
  // The handler can refuse the width, or delete or shift the item while it is asked, so the index
  // is compared once more before the write.
  if (!Send(HDN_ITEMCHANGING, item, width) || tracking_ != item) return;
  items_[item].width = width;
  Invalidate();
  Send(HDN_ITEMCHANGED, item, width);
}

void CUiHeaderCtrl::OnMouseMove(uint32_t, UiPoint p) {
  if (tracking_ >= 0) {
    Track(p.x, false);
    return;
  }
  // While a button is pressed the cursor stays as it is, even over a divider.
  if (pressed_ < 0) SetCursor(DividerAt(p) >= 0 ? IDC_SIZEWE : IDC_ARROW);
}

void CUiHeaderCtrl::OnLButtonDown(uint32_t, UiPoint p) {
  const int divider = DividerAt(p);
  if (divider >= 0) {
    // The handler may refuse the drag or delete items, so the index is checked against the count
    // again.
    if (!Send(HDN_BEGINTRACK, divider, items_[divider].width) || divider >= GetItemCount()) return;
    tracking_ = divider;
    track_start_x_ = p.x;
    // Read after the notification, so a width the handler has just set becomes the starting width.
    track_start_width_ = items_[divider].width;
    SetCapture();
    return;
  }
  const int item = ItemAt(p);
  if (item < 0 || !(GetStyle() & HDS_BUTTONS)) return;
  pressed_ = item;
  SetCapture();
  Invalidate();
}

void CUiHeaderCtrl::OnLButtonUp(uint32_t, UiPoint p) {
  if (tracking_ >= 0) {
    Track(p.x, true);
    // Read after Track, whose handlers may have moved the item or deleted it; with -1 no end
    // notice is sent.
    const int item = tracking_;
    tracking_ = -1;
    ReleaseCapture();
    if (item >= 0 && item < GetItemCount()) Send(HDN_ENDTRACK, item, items_[item].width);
    return;
  }
  if (pressed_ < 0) return;
  const int item = pressed_;
  // Cleared before the click is sent, so the handler finds no press in progress and the repaint
  // draws the button raised.
  pressed_ = -1;
  ReleaseCapture();
  Invalidate();
  // A press dragged off its button and released elsewhere is no click.
  if (ItemAt(p) == item) Send(HDN_ITEMCLICK, item, items_[item].width);
}

void CUiHeaderCtrl::OnLButtonDblClk(uint32_t, UiPoint p) {
  // The grip reaches into the items on both sides, so dividers are tested first here, as in
  // OnLButtonDown.
  const int divider = DividerAt(p);
  if (divider >= 0) {
    Send(HDN_DIVIDERDBLCLICK, divider, items_[divider].width);
    return;
  }
  const int item = ItemAt(p);
  if (item >= 0) Send(HDN_ITEMDBLCLICK, item, items_[item].width);
}

void CUiHeaderCtrl::OnPaint(CUiDC& dc) {
  const UiRect client = GetClientRect();
  dc.FillSolidRect(client, UiSys::GetSysColor(COLOR_BTNFACE));
  CUiFont* old = font_ != nullptr ? dc.SelectObject(font_) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(UiSys::GetSysColor(COLOR_BTNTEXT));
  const bool buttons = (GetStyle() & HDS_BUTTONS) != 0;
  int x = client.left;
  for (int i = 0; i < GetItemCount(); ++i) {
    const UiHdItem& item = items_[i];
    if (item.width <= 0) continue;
    UiRect r{x, client.top, x + item.width, client.bottom};
    if (buttons) {
      // BF_ADJUST shrinks r to the inside of the edge, and the text below is placed in that
      // smaller rectangle.
      dc.DrawEdge(&r, i == pressed_ ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    } else {
      dc.DrawEdge(&r, EDGE_ETCHED, BF_RIGHT | BF_ADJUST);
    }
    const uint32_t align = (item.format & HDF_CENTER) ? DT_CENTER : (item.format & HDF_RIGHT) ? DT_RIGHT : DT_LEFT;
    dc.DrawText(item.text.c_str(), {r.left + 4, r.top, r.right - 4, r.bottom},
                align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    x += item.width;
  }
  // The earlier font goes back into the dc, which does not belong to this control.
  if (old != nullptr) dc.SelectObject(old);
}

}  // namespace ui
