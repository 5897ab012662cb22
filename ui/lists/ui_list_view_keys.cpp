// The report list's answers to the keyboard: the focus and the selection
// move with the arrows, Home, End and the page keys; left and right scroll
// the columns; Space flips the focused row's check box.

#include <algorithm>

#include "ui/lists/ui_list_view.h"
#include "ui/lists/ui_scrolled_widget.h"
#include "ui/windows/ui_internal.h"

namespace ui {

int CUiListView::KeyTarget(int vk) const {
  int last = GetItemCount() - 1;
  int page = std::max(1, GetCountPerPage());
  int bottom = top_ + page - 1;
  switch (vk) {
    case VK_UP: return std::max(0, focus_ - 1);
    case VK_DOWN: return std::min(last, focus_ + 1);
    case VK_HOME: return 0;
    case VK_END: return last;
    // The page keys go to the edge of the view first, then a page on.
    case VK_PRIOR: return std::max(0, focus_ > top_ && focus_ <= bottom ? top_ : focus_ - (page - 1));
    case VK_NEXT: return std::min(last, focus_ >= top_ && focus_ < bottom ? bottom : focus_ + (page - 1));
    default: return -1;
  }
}

void CUiListView::OnKeyDown(int vk) {
  if (vk == VK_LEFT || vk == VK_RIGHT) {
    Scroll(vk == VK_LEFT ? -kScrolledStep : kScrolledStep, 0);
    return;
  }
  if (GetItemCount() == 0) return;
  if (vk == VK_SPACE) return ToggleCheck(focus_);
  int row = KeyTarget(vk);
  if (row < 0) return;
  uint32_t flags = Impl()->key_flags;
  if (flags & MK_CONTROL) {
    // The focus moves alone; the selection stays.
    if (focus_ >= 0 && focus_ != row) SetItemState(focus_, 0, LVIS_FOCUSED);
    SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
  } else {
    ClickRow(row, flags & MK_SHIFT);
  }
  EnsureVisible(row);
}

}  // namespace ui
