// The tree's answers to the keyboard: the arrows, Home, End and the page
// keys move the selection through the rows; left collapses or goes to the
// parent, right expands or goes to the first child.

#include <algorithm>

#include "ui/lists/ui_tree_view.h"

namespace ui {

HTREEITEM CUiTreeView::KeyTarget(int vk) {
  int rows = RowCount();
  int row = selected_ != 0 ? RowOf(selected_) : -1;
  int page = std::max(1, GetVisibleCount());
  int bottom = top_ + page - 1;
  const Node* node = Find(selected_);
  switch (vk) {
    case VK_UP: return row < 0 ? ItemAtRow(0) : ItemAtRow(std::max(0, row - 1));
    case VK_DOWN: return row < 0 ? ItemAtRow(0) : ItemAtRow(std::min(rows - 1, row + 1));
    case VK_HOME: return ItemAtRow(0);
    case VK_END: return ItemAtRow(rows - 1);
    // The page keys go to the edge of the view first, then a page on.
    case VK_PRIOR: return ItemAtRow(std::max(0, row > top_ && row <= bottom ? top_ : row - (page - 1)));
    case VK_NEXT: return ItemAtRow(std::min(rows - 1, row >= top_ && row < bottom ? bottom : row + (page - 1)));
    case VK_LEFT:
      if (node == nullptr) return 0;
      if (node->first_child != 0 && (node->state & TVIS_EXPANDED)) {
        Expand(selected_, TVE_COLLAPSE);
        return selected_;
      }
      return node->parent;
    case VK_RIGHT:
      if (node == nullptr || node->first_child == 0) return 0;
      if (!(node->state & TVIS_EXPANDED)) {
        Expand(selected_, TVE_EXPAND);
        return selected_;
      }
      return node->first_child;
    default: return 0;
  }
}

void CUiTreeView::OnKeyDown(int vk) {
  if (RowCount() == 0) return;
  HTREEITEM item = KeyTarget(vk);
  if (item == 0) return;
  ChangeSelection(item, TVC_BYKEYBOARD);
  EnsureVisible(item);
}

}  // namespace ui
