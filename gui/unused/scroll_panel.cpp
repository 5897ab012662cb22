/*
 * Keeps two child scroll bars in step with the content size and the client area. A new content
 * size or a resize leads to UpdateScrollBars, which decides which bars show, sets their ranges and
 * places them. A request from a bar goes through its handler to Scroll, which stores the clamped
 * position and tells the derived class. Both paths share bar_flags_, from which GetViewRect works
 * out how much of the client area is left.
 */
#include "gui/unused/scroll_panel.h"

#include <algorithm>

#include "ui/windows/ui_sys.h"

namespace {

// Child ids of the two bars; no caller gives its own children these.
constexpr int kHorzBarId = 0xE0F0;
constexpr int kVertBarId = 0xE0F1;
constexpr int kHorzPage = 20;
constexpr int kVertPage = 30;

}  // namespace

CScrollPanel::CScrollPanel()
    : hbar_(std::make_unique<ui::CUiScrollBar>(true)), vbar_(std::make_unique<ui::CUiScrollBar>(false)) {}

CScrollPanel::~CScrollPanel() {
  // The bars are members: they go before the window so it never sees them die.
  hbar_->DestroyWindow();
  vbar_->DestroyWindow();
}

bool CScrollPanel::Create(ui::CUiWindow* parent, int id, const ui::UiRect& rect, uint32_t style) {
  // IsWindow is tested first, so a second call fails without touching the existing window or its
  // bars.
  if (IsWindow() || !CUiWindow::Create(parent, id, "", rect, style)) return false;
  // The 1 by 1 rectangles only hold the place; PlaceBars gives a bar its real one once it shows.
  hbar_->CreateAsItem(this, kHorzBarId, {0, 0, 1, 1}, 0);
  vbar_->CreateAsItem(this, kVertBarId, {0, 0, 1, 1}, 0);
  hbar_->ShowWindow(ui::SW_HIDE);
  vbar_->ShowWindow(ui::SW_HIDE);
  hbar_->SetHandler([this](int code, int thumb) { Scroll(kHorz, code, thumb); });
  vbar_->SetHandler([this](int code, int thumb) { Scroll(kVert, code, thumb); });
  OnCreate();
  return true;
}

bool CScrollPanel::SetContentSize(int width, int height) {
  if (width == content_width_ && height == content_height_) return false;
  content_width_ = width;
  content_height_ = height;
  UpdateScrollBars();
  return true;
}

ui::UiRect CScrollPanel::GetViewRect() const {
  ui::UiRect r = GetClientRect();
  if (bar_flags_ & kVertBarShown) r.right = std::max(r.left, r.right - ui::UiSys::GetSystemMetrics(ui::SM_CXVSCROLL));
  if (bar_flags_ & kHorzBarShown) r.bottom = std::max(r.top, r.bottom - ui::UiSys::GetSystemMetrics(ui::SM_CYHSCROLL));
  return r;
}

void CScrollPanel::ShowBar(Bar bar, bool show) {
  const uint32_t bit = bar == kHorz ? kHorzBarShown : kVertBarShown;
  GetBar(bar).ShowWindow(show ? ui::SW_SHOW : ui::SW_HIDE);
  if (show) {
    bar_flags_ |= bit;
    return;
  }
  bar_flags_ &= ~bit;
  (bar == kHorz ? scroll_x_ : scroll_y_) = 0;
  // This reset does not go through Scroll, so no OnScrolled call is made here for it.
  GetBar(bar).SetScrollPos(0);
}

void CScrollPanel::UpdateScrollBars() {
  if (!IsWindow() || content_width_ == 0 || content_height_ == 0) return;
  const ui::UiRect view = GetViewRect();
  const int view_w = view.right - view.left;
  const int view_h = view.bottom - view.top;
  // The comparison is strict: content 200 wide in a view 200 wide needs no bar, while 201 shows
  // one with the range 0 to 1.
  const bool wide = content_width_ > view_w;
  if (wide != ((bar_flags_ & kHorzBarShown) != 0)) ShowBar(kHorz, wide);
  const bool tall = content_height_ > view_h;
  if (tall != ((bar_flags_ & kVertBarShown) != 0)) ShowBar(kVert, tall);
  if ((bar_flags_ & kHorzBarShown) && content_width_ >= view_w)
    hbar_->SetScrollRange(0, content_width_ - view_w, kHorzPage);
  if ((bar_flags_ & kVertBarShown) && content_height_ >= view_h)
    vbar_->SetScrollRange(0, content_height_ - view_h, kVertPage);
  // PlaceBars reads the view again, because ShowBar may have changed the flags since `view` was
  // taken.
  PlaceBars();
}

void CScrollPanel::PlaceBars() {
  const ui::UiRect client = GetClientRect();
  const ui::UiRect view = GetViewRect();
  // Each bar ends at the view's edge, so with both shown they leave the corner square free instead
  // of overlapping.
  if (bar_flags_ & kHorzBarShown) hbar_->MoveWindow({client.left, view.bottom, view.right, client.bottom});
  if (bar_flags_ & kVertBarShown) vbar_->MoveWindow({view.right, client.top, client.right, view.bottom});
}

void CScrollPanel::OnSize(int /*cx*/, int /*cy*/) { UpdateScrollBars(); }

void CScrollPanel::Scroll(Bar bar, int code, int thumb) {
  ui::CUiScrollBar& sb = GetBar(bar);
  int min = 0, max = 0, page = 0;
  sb.GetScrollRange(&min, &max, &page);
  const int old = sb.GetScrollPos();
  int pos = old;
  switch (code) {
    case ui::SB_LINEDOWN:
    // Line and page requests take the same step, the bar's page value: 20 across, 30 down.
    case ui::SB_PAGEDOWN: pos = old + page; break;
    case ui::SB_LINEUP:
    case ui::SB_PAGEUP: pos = old - page; break;
    case ui::SB_THUMBPOSITION:
    case ui::SB_THUMBTRACK: pos = thumb; break;
    case ui::SB_TOP: pos = min; break;
    case ui::SB_BOTTOM: pos = max; break;
    default: break;
  }
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. With the range 0 to 300, a step of 30 from 290 gives 320 and is cut to 300.
  pos = std::clamp(pos, min, std::max(min, max));
  (bar == kHorz ? scroll_x_ : scroll_y_) = pos;
  if (pos == old) return;
  sb.SetScrollPos(pos);
  Invalidate();
  OnScrolled(bar, pos);
}
