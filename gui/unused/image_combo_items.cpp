/*
 * Stores a tree as a flat vector in which position and indent express the nesting. Inserting and
 * deleting find a subtree by comparing indents, while parents are looked up by id because indices
 * shift.
 */
#include "gui/unused/image_combo_items.h"

int CImageComboItems::InsertItem(int parent_id, int image, const char* text) {
  // The id is only borrowed here; the counter advances after an insert succeeds, so an unknown
  // parent uses up no id.
  ImageComboItem item{parent_id, next_id_, image, 0, text ? text : ""};
  if (parent_id == -1) {
    items_.push_back(std::move(item));
    ++next_id_;
    return Count() - 1;
  }
  const int parent = FindItemById(parent_id);
  if (parent < 0) return -1;
  item.indent = items_[parent].indent + 1;
  const int at = parent + CountDescendants(parent) + 1;
  items_.insert(items_.begin() + at, std::move(item));
  ++next_id_;
  return at;
}

int CImageComboItems::FindItemById(int id) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[i].id == id) return i;
  return -1;
}

int CImageComboItems::CountDescendants(int index) const {
  if (index < 0 || index >= Count()) return 0;
  int n = 0;
  for (int i = index + 1; i < Count() && items_[i].indent > items_[index].indent; ++i) ++n;
  return n;
}

void CImageComboItems::DeleteItemTree(int index) {
  if (index < 0 || index >= Count()) return;
  const int indent = items_[index].indent;
  // Each erase shifts the later items, so the scan starts afresh; `index` stays valid because only
  // items after it go.
  for (;;) {
    int found = -1;
    for (int i = index + 1; i < Count(); ++i)
      if (items_[i].indent > indent) {
        found = i;
        break;
      }
    if (found < 0) break;
    DeleteItem(found);
  }
  DeleteItem(index);
}

void CImageComboItems::DeleteItem(int index) {
  if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}
