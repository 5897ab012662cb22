// The tree's rows: the items in expanded order, kept as an index so that a
// row's item and an item's row are found without walking from the first
// root.

#include <cstddef>

#include "ui/lists/ui_tree_view.h"

namespace ui {

void CUiTreeView::BuildRows() const {
  if (rows_valid_) return;
  for (const auto& entry : nodes_) entry.second.row = -1;
  rows_.clear();
  for (HTREEITEM at = first_root_; at != 0;) {
    const Node* node = Find(at);
    node->row = static_cast<int>(rows_.size());
    rows_.push_back(at);
    if ((node->state & TVIS_EXPANDED) && node->first_child != 0) {
      at = node->first_child;
      continue;
    }
    for (at = 0; node != nullptr && at == 0; node = Find(node->parent)) at = node->next;
  }
  rows_valid_ = true;
}

void CUiTreeView::AddRow(HTREEITEM item, const Node* parent) {
  if (!rows_valid_) return;
  if (parent != nullptr && (parent->row < 0 || !(parent->state & TVIS_EXPANDED))) return;  // not shown
  // The new last child (or root) comes just before the item that follows
  // its parent's shown subtree, or at the end.
  HTREEITEM follower = 0;
  for (const Node* up = parent; up != nullptr && follower == 0; up = Find(up->parent)) follower = up->next;
  const size_t at = follower != 0 ? static_cast<size_t>(Find(follower)->row) : rows_.size();
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), item);
  for (size_t row = at; row < rows_.size(); ++row) Find(rows_[row])->row = static_cast<int>(row);
}

void CUiTreeView::SetExpanded(Node& node, bool open) {
  const bool was_open = (node.state & TVIS_EXPANDED) != 0;
  node.state = open ? node.state | TVIS_EXPANDED : node.state & ~TVIS_EXPANDED;
  if (open != was_open && node.first_child != 0) RowsChanged();
}

int CUiTreeView::RowOf(HTREEITEM item) const {
  const Node* node = Find(item);
  if (node == nullptr) return -1;
  BuildRows();
  return node->row;
}

int CUiTreeView::RowCount() const {
  BuildRows();
  return static_cast<int>(rows_.size());
}

HTREEITEM CUiTreeView::ItemAtRow(int row) const {
  BuildRows();
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row] : 0;
}

HTREEITEM CUiTreeView::GetNextVisibleItem(HTREEITEM item) const {
  const int row = RowOf(item);
  return row >= 0 ? ItemAtRow(row + 1) : 0;
}

HTREEITEM CUiTreeView::GetPrevVisibleItem(HTREEITEM item) const {
  int row = RowOf(item);
  return row > 0 ? ItemAtRow(row - 1) : 0;
}

}  // namespace ui
