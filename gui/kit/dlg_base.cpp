/*
 * Moves and grows a dialog's children by anchor rates when it is resized, and scrolls them when
 * they no longer fit. InitLayout records each child's starting rectangle and rates; OnSize,
 * ScrollTo and FitPopupToContent then lead to RelayoutControls. That places the children from the
 * starting rectangles each time, so rounding does not add up over many resizes. The arrays
 * children_, rects_, rates_, whole_width_of_ and least_widths_ share one index, as do unnamed_ and
 * unnamed_rects_.
 */
#include "gui/kit/dlg_base.h"

#include <algorithm>

#include "gui/kit/tree_item_attr_table.h"
#include "ui/controls/ui_date_time.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/controls/ui_static.h"
#include "ui/drawing/ui_dc.h"
#include "ui/layout/ui_window_moves.h"
#include "ui/windows/ui_sys.h"
#include "ui/windows/ui_window_hooks.h"

namespace {

// Every CDlgBase alive, so a destroyed child leaves no dangling record.
std::vector<CDlgBase*>& LiveDialogs() {
  // Allocated once and not freed, so a dialog destroyed during static destruction still finds the
  // list.
  static auto* dialogs = new std::vector<CDlgBase*>();
  return *dialogs;
}

// The page's scroll bars, with the ids of a frame's first scroll bars.
constexpr int kHBarId = 59904;
constexpr int kVBarId = 59920;
// Pixels a line step of a scroll bar moves the content.
constexpr int kScrollStep = 20;

// Subtracts the scroll position: with the content scrolled down by 30, a top of 50 becomes 20.
ui::UiRect Offset(const ui::UiRect& r, const ui::UiPoint& by) {
  return ui::UiRect{r.left - by.x, r.top - by.y, r.right - by.x, r.bottom - by.y};
}

// The static casts rely on WholeWidthSource, which hands out each function only after a
// dynamic_cast confirmed the child's type.
int PickerWholeWidth(const ui::CUiWindow& child) { return static_cast<const ui::CUiDateTime&>(child).GetWholeWidth(); }
int LabelWholeWidth(const ui::CUiWindow& child) { return static_cast<const ui::CUiStatic&>(child).GetWholeWidth(); }

// How `child` gives the whole width it needs when it shrinks with its page
// (`rates`): a date field its whole date, a label its whole text; null for
// every other child, and for one that does not shrink. Found once, when
// the child is recorded, not at every resize.
using WholeWidthFn = int (*)(const ui::CUiWindow& child);
WholeWidthFn WholeWidthSource(const ui::CUiWindow* child, const AnchorRates& rates) {
  if (rates.w_rate <= 0) return nullptr;
  if (dynamic_cast<const ui::CUiDateTime*>(child) != nullptr) return &PickerWholeWidth;
  if (dynamic_cast<const ui::CUiStatic*>(child) != nullptr) return &LabelWholeWidth;
  return nullptr;
}

}  // namespace

CDlgBase::CDlgBase(int form_id, ui::CUiWindow* parent) : ui::CUiDialog(form_id, parent) {
  ui::UiAddWindowGoneHook(&CDlgBase::ForgetWindow);
  LiveDialogs().push_back(this);
}

CDlgBase::~CDlgBase() { std::erase(LiveDialogs(), this); }

// The hook is static and gets only the window, so it searches the records of each live dialog.
// Entries become null instead of being erased, which keeps the parallel arrays on one index; the
// loops over children test for null.
void CDlgBase::ForgetWindow(const ui::CUiWindow* window) {
  for (CDlgBase* dialog : LiveDialogs()) {
    for (std::vector<ui::CUiWindow*>* list : {&dialog->children_, &dialog->unnamed_})
      std::replace(list->begin(), list->end(), const_cast<ui::CUiWindow*>(window),
                   static_cast<ui::CUiWindow*>(nullptr));
  }
}

bool CDlgBase::InitLayout(LayoutRow* rows, int row_count, LayoutControl* controls, int control_count) {
  ui::CUiDialog::OnInitDialog();
  // Sorting comes before recording, because the rates are looked up by binary search.
  SortLayoutTables(rows, row_count, controls, control_count);
  RecordControlRects(rows, row_count, controls, control_count);
  return true;
}

void CDlgBase::RecordControlRects(LayoutRow* rows, int row_count, LayoutControl* controls, int control_count) {
  rows_ = rows;
  row_count_ = row_count;
  controls_ = controls;
  control_count_ = control_count;
  initial_ = GetClientRect();
  rects_.clear();
  children_.clear();
  rates_.clear();
  whole_width_of_.clear();
  unnamed_.clear();
  unnamed_rects_.clear();
  const ui::UiForm* form = ui::UiFormCatalog::Find(GetFormId());
  // The records stay empty without a form, and RelayoutControls then returns false.
  if (form == nullptr) return;
  for (size_t index = 0; index < form->items.size(); ++index) {
    const ui::UiFormItem& item = form->items[index];
    // Items with id -1 cannot be told apart by id, so they are found by their position in the
    // form.
    ui::CUiWindow* child = item.id == -1 ? GetItemWindow(index) : GetDlgItem(item.id);
    if (child == nullptr || !child->IsWindow()) continue;
    const ui::UiRect screen = child->GetWindowRect();
    const ui::UiPoint top_left = ScreenToClient({screen.left, screen.top});
    const ControlRect rect{item.id, top_left.x, top_left.y, top_left.x + screen.Width(), top_left.y + screen.Height()};
    if (item.id == -1) {
      // Unnamed children keep their place; only a scrolled page moves them.
      unnamed_.push_back(child);
      unnamed_rects_.push_back(ui::UiRect{rect.left, rect.top, rect.right, rect.bottom});
      continue;
    }
    // Keeps rects_ in id order, with an equal id placed after the earlier one.
    auto at = std::upper_bound(rects_.begin(), rects_.end(), item.id,
                               [](int32_t id, const ControlRect& r) { return id < r.id; });
    // The same index serves the parallel arrays, since `at` is an iterator of rects_ alone.
    const std::ptrdiff_t place = at - rects_.begin();
    children_.insert(children_.begin() + place, child);
    const AnchorRates rates = FindAnchorRates(item.id, rows, row_count, controls, control_count);
    rates_.insert(rates_.begin() + place, rates);
    whole_width_of_.insert(whole_width_of_.begin() + place, WholeWidthSource(child, rates));
    rects_.insert(at, rect);
  }
}

void CDlgBase::OnSize(int cx, int cy) {
  ui::CUiDialog::OnSize(cx, cy);
  // The controls_ test skips a size change that comes before a layout was recorded.
  if (IsWindow() && controls_ != nullptr) ui::MoveChildrenAfterResize(*this, [this] { RelayoutControls(); });
}

bool CDlgBase::RelayoutControls() {
  if (controls_ == nullptr || rects_.empty()) return false;
  const ui::UiRect now = GetClientRect();
  MeasureLeastWidths();
  // The content is laid out no smaller than its children need; the view
  // is what the bars that content needs leave of the client area.
  const int width = initial_.Width(), height = initial_.Height();
  // A need of 0 asks for no bar. Otherwise the need is the smallest size at which the children
  // fit: a starting width of 400 and a smallest change of -60 give 340, so a client width of 300
  // is laid out as 340 with 40 to scroll.
  const int need_w = now.Width() >= width && FitsAt(0, true) ? 0 : width + SmallestChange(true);
  const int need_h = now.Height() >= height && FitsAt(0, false) ? 0 : height + SmallestChange(false);
  const int bar_w = ui::UiSys::GetSystemMetrics(ui::SM_CXVSCROLL);
  const int bar_h = ui::UiSys::GetSystemMetrics(ui::SM_CYHSCROLL);
  bool across = false, down = false;
  // One bar takes room from the other axis and can bring on the second, hence two passes. With a
  // need of 300 by 200, bars 16 thick and a client area of 310 by 190, the first pass sets only
  // `down`; the second finds 294 < 300 and sets both.
  for (int pass = 0; pass < 2; ++pass) {
    across = now.Width() - (down ? bar_w : 0) < need_w;
    down = now.Height() - (across ? bar_h : 0) < need_h;
  }
  const int view_w = now.Width() - (down ? bar_w : 0), view_h = now.Height() - (across ? bar_h : 0);
  const int content_w = std::max(view_w, need_w), content_h = std::max(view_h, need_h);
  // The upper bound cannot be negative, as the content is at least as large as the view. When the
  // page grows, this pulls the position back so that no empty space is left past the content.
  scroll_.x = std::clamp(scroll_.x, 0, content_w - view_w);
  scroll_.y = std::clamp(scroll_.y, 0, content_h - view_h);
  const int dw = content_w - width;
  const int dh = content_h - height;
  for (size_t i = 0; i < rects_.size(); ++i) {
    const ui::UiRect placed = Offset(PlaceByRates(rects_[i], rates_[i], dw, dh), scroll_);
    // The toolkit repaints a child whose place or size changed by itself.
    if (children_[i] != nullptr) children_[i]->MoveWindow(placed, false);
  }
  for (size_t i = 0; i < unnamed_.size(); ++i) {
    if (unnamed_[i] != nullptr) unnamed_[i]->MoveWindow(Offset(unnamed_rects_[i], scroll_), false);
  }
  // An empty rectangle tells PlaceBar to hide the bar.
  PlaceBar(&hbar_, true, across ? ui::UiRect{0, view_h, view_w, view_h + bar_h} : ui::UiRect{}, content_w, view_w);
  PlaceBar(&vbar_, false, down ? ui::UiRect{view_w, 0, view_w + bar_w, view_h} : ui::UiRect{}, content_h, view_h);
  return true;
}

// A date field or a label that shrinks with the page must still show its
// whole date or text.
void CDlgBase::MeasureLeastWidths() {
  // Measured anew for each layout, since a label's text or a date field's needs may have changed;
  // 0 sets no lower limit.
  least_widths_.assign(rects_.size(), 0);
  for (size_t i = 0; i < rects_.size(); ++i) {
    if (whole_width_of_[i] != nullptr && children_[i] != nullptr) least_widths_[i] = whole_width_of_[i](*children_[i]);
  }
}

bool CDlgBase::FitPopupToContent() {
  if (controls_ == nullptr || rects_.empty() || !IsWindow()) return false;
  MeasureLeastWidths();
  // A negative change means room to shrink and is ignored, so the minimum is not set below the
  // starting size. A start of 400 and a change of 25 give a minimum of 425.
  const int width = initial_.Width() + std::max(0, SmallestChange(true));
  const int height = initial_.Height() + std::max(0, SmallestChange(false));
  const ui::UiRect now = GetClientRect();
  SetMinTrackSize(width, height);
  // The window only grows here: a side that is already larger keeps its size.
  if (now.Width() < width || now.Height() < height) {
    const ui::UiPoint at = ClientToScreen({0, 0});
    MoveWindow(ui::UiRect{at.x, at.y, at.x + std::max(width, now.Width()), at.y + std::max(height, now.Height())});
    CenterWindow();
  }
  // Needed even when the window was large enough and was not moved, because the least widths may
  // have changed.
  return RelayoutControls();
}

// Answers for one axis whether the children still end inside the dialog once its size differs from
// the start by `change`. It places them with PlaceByRates, so the answer includes the same
// rounding as the real layout.
bool CDlgBase::FitsAt(int change, bool across) const {
  const int extent = (across ? initial_.Width() : initial_.Height()) + change;
  const auto end_of = [across](const ui::UiRect& r) { return across ? r.right : r.bottom; };
  for (size_t i = 0; i < rects_.size(); ++i) {
    if (children_[i] == nullptr) continue;
    const ControlRect& r = rects_[i];
    const ui::UiRect at_start{r.left, r.top, r.right, r.bottom};
    if (end_of(at_start) > extent - change) continue;  // outside the dialog from the start
    const ui::UiRect placed = across ? PlaceByRates(r, rates_[i], change, 0) : PlaceByRates(r, rates_[i], 0, change);
    if (end_of(placed) > extent) return false;
    // A label that needs 80 and would be placed 79 wide counts as not fitting.
    if (across && placed.Width() < least_widths_[i]) return false;
  }
  // Unnamed children do not move with the size, so they fail once the edge passes them: one ending
  // at 390 in a dialog 400 wide fits at change -10 but not at -11.
  for (size_t i = 0; i < unnamed_.size(); ++i) {
    const int end = end_of(unnamed_rects_[i]);
    if (unnamed_[i] != nullptr && end <= extent - change && end > extent) return false;
  }
  return true;
}

int CDlgBase::SmallestChange(bool across) const {
  // A step of a pixel at a time: the rates truncate, so the bound is found
  // as the layout places, and a page has a few dozen children.
  const int size = across ? initial_.Width() : initial_.Height();
  // The result is positive when the children need more than the starting size, and zero or
  // negative when there is room to spare. Growing gives up at twice the starting size even if the
  // children still do not fit; shrinking stops before the first size that fails.
  int change = 0;
  if (!FitsAt(0, across)) {
    while (change < size && !FitsAt(change, across)) ++change;
    return change;
  }
  while (change > -size && FitsAt(change - 1, across)) --change;
  return change;
}

void CDlgBase::PlaceBar(std::unique_ptr<ui::CUiScrollBar>* bar, bool across, const ui::UiRect& rect, int content,
                        int view) {
  if (rect.Width() <= 0 || rect.Height() <= 0) {
    // Hidden and not destroyed, so the next layout that needs the bar can reuse it.
    if (*bar != nullptr && (*bar)->IsWindow()) (*bar)->ShowWindow(ui::SW_HIDE);
    return;
  }
  // Made on first need. The handler captures `this`, which holds because the dialog owns the bar.
  if (*bar == nullptr) {
    *bar = std::make_unique<ui::CUiScrollBar>(across);
    (*bar)->SetHandler([this, across](int code, int thumb) { OnBarAction(across, code, thumb); });
  }
  // If the bar's window cannot be made, the layout goes on without it and the next one tries
  // again.
  if (!(*bar)->IsWindow() && !(*bar)->CreateAsItem(this, across ? kHBarId : kVBarId, rect, ui::WS_VISIBLE)) return;
  (*bar)->MoveWindow(rect, false);
  (*bar)->SetScrollRange(0, content - view, view);
  (*bar)->SetScrollPos(across ? scroll_.x : scroll_.y);
  (*bar)->ShowWindow(ui::SW_SHOW);
}

// The new position may be out of range here, because RelayoutControls clamps it: a line up from 10
// asks for 10 - 20 = -10 and ends at 0.
void CDlgBase::OnBarAction(bool across, int code, int thumb) {
  const ui::CUiScrollBar* bar = across ? hbar_.get() : vbar_.get();
  int min = 0, max = 0, page = 0;
  bar->GetScrollRange(&min, &max, &page);
  int pos = across ? scroll_.x : scroll_.y;
  switch (code) {
    case ui::SB_LINEUP: pos -= kScrollStep; break;
    case ui::SB_LINEDOWN: pos += kScrollStep; break;
    case ui::SB_PAGEUP: pos -= page; break;
    case ui::SB_PAGEDOWN: pos += page; break;
    case ui::SB_THUMBTRACK:
    case ui::SB_THUMBPOSITION: pos = thumb; break;
    case ui::SB_TOP: pos = min; break;
    case ui::SB_BOTTOM: pos = max; break;
    // Other codes leave the position alone.
    default: return;
  }
  ScrollTo(across ? ui::UiPoint{pos, scroll_.y} : ui::UiPoint{scroll_.x, pos});
}

void CDlgBase::ScrollTo(ui::UiPoint pos) {
  if (pos == scroll_) return;
  scroll_ = pos;
  // RelayoutControls may clamp scroll_, so it can differ from `pos` afterwards.
  if (!RelayoutControls() || !IsWindow()) return;
  Invalidate();
}

bool CDlgBase::OnCtlColor(ui::CUiDC& dc, ui::CUiWindow& control, int kind, ui::COLORREF* background) {
  // Fetched once: the table lives as long as the process.
  static CTreeItemAttrTable& table = CTreeItemAttrTable::Instance();
  // A table entry for the control goes before the default colours. One with only a text colour
  // sets that and falls through, so the background is still chosen below.
  if (const TreeItemAttr* entry = table.Find(&control, 0)) {
    if (entry->flags & ATTR_TEXT_COLOR) dc.SetTextColor(entry->text_color);
    if (entry->flags & ATTR_BK_COLOR) {
      *background = entry->bk_color;
      return true;
    }
  }
  if (kind == ui::CTLCOLOR_DLG || kind == ui::CTLCOLOR_STATIC) {
    // Gives the cells behind the text the same colour as the rest of the control.
    dc.SetBkColor(kDlgBackground);
    *background = kDlgBackground;
    return true;
  }
  // *background is left untouched for the other kinds.
  return false;
}
