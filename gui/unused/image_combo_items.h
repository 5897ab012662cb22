#pragma once
// The items of the image combo box: an indented tree kept in list order.
// An item's id is unique for the list's life (a counter); a child goes after
// its parent's descendants.

#include <cstdint>
#include <string>
#include <vector>

struct ImageComboItem {
  int32_t parent_id = -1;  // -1 for a top-level item
  int32_t id = 0;
  int32_t image = -1;  // image index, -1 for none
  int32_t indent = 0;  // the parent's indent + 1 for a child
  std::string text;
};

class CImageComboItems {
 public:
  // Appends a top-level item (parent -1) or puts a child after its parent's
  // descendants; answers the new list index, -1 when no item has the
  // parent id.
  int InsertItem(int parent_id, int image, const char* text);
  // The first list index whose id is `id`, or -1.
  int FindItemById(int id) const;
  // The number of items directly after `index` that are indented deeper.
  int CountDescendants(int index) const;
  // Repeatedly deletes the first item after `index` indented deeper than
  // it, scanning to the end of the list, then `index` itself.
  void DeleteItemTree(int index);
  void DeleteItem(int index);
  void Clear() { items_.clear(); }

  const std::vector<ImageComboItem>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<ImageComboItem> items_;
  int32_t next_id_ = 0;
};
