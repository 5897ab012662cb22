/*
 * Keeps display attributes in one vector sorted by control address and then item, so lookups are
 * binary searches and a control's entries lie side by side. The setters go through FindOrAdd,
 * which inserts where its search ended and so keeps the order without sorting. Making the shared
 * table also registers a window-gone hook, which drops a control's entries through RemoveAll.
 */
#include "gui/kit/tree_item_attr_table.h"

#include <algorithm>

#include "base/text/fixed_field.h"
#include "ui/windows/ui_window_hooks.h"

namespace {

// Integers have a full order under <, which the language does not promise for pointers to
// unrelated objects.
uintptr_t KeyOf(const ui::CUiWindow* control) { return reinterpret_cast<uintptr_t>(control); }

bool Less(const TreeItemAttr& entry, uintptr_t control, int32_t item) {
  return entry.control < control || (entry.control == control && entry.item < item);
}

// The window serves only as a key here, so its state at the time of the call does not matter.
void RemoveEntriesOf(const ui::CUiWindow* window) { CTreeItemAttrTable::Instance().RemoveAll(window); }

}  // namespace

CTreeItemAttrTable& CTreeItemAttrTable::Instance() {
  static CTreeItemAttrTable* table = [] {
    ui::UiAddWindowGoneHook(&RemoveEntriesOf);
    // Never freed: windows destroyed during process exit still reach it.
    return new CTreeItemAttrTable();
  }();
  return *table;
}

std::vector<TreeItemAttr>::iterator CTreeItemAttrTable::LowerBound(uintptr_t control, int32_t item) {
  // The 0 is a dummy search value: the comparison ignores it and uses the captured control and
  // item.
  return std::lower_bound(entries_.begin(), entries_.end(), 0,
                          [&](const TreeItemAttr& entry, int) { return Less(entry, control, item); });
}

TreeItemAttr* CTreeItemAttrTable::Find(const ui::CUiWindow* control, int32_t item) {
  auto it = LowerBound(KeyOf(control), item);
  if (it == entries_.end() || it->control != KeyOf(control) || it->item != item) return nullptr;
  return &*it;
}

TreeItemAttr* CTreeItemAttrTable::FindOrAdd(const ui::CUiWindow* control, int32_t item) {
  auto it = LowerBound(KeyOf(control), item);
  if (it != entries_.end() && it->control == KeyOf(control) && it->item == item) return &*it;
  TreeItemAttr entry;
  entry.control = KeyOf(control);
  entry.item = item;
  // `it` is the first entry above the key, so inserting before it keeps the vector sorted and
  // unique.
  return &*entries_.insert(it, entry);
}

TreeItemAttr* CTreeItemAttrTable::SetTextColor(const ui::CUiWindow* control, int32_t item, ui::COLORREF color) {
  TreeItemAttr* entry = FindOrAdd(control, item);
  entry->text_color = color;
  // Or-ing keeps the bits of fields set earlier: on an entry with ATTR_BK_COLOR the flags become 4
  // | 2 = 6.
  entry->flags |= ATTR_TEXT_COLOR;
  return entry;
}

TreeItemAttr* CTreeItemAttrTable::SetBkColor(const ui::CUiWindow* control, int32_t item, ui::COLORREF color) {
  TreeItemAttr* entry = FindOrAdd(control, item);
  entry->bk_color = color;
  entry->flags |= ATTR_BK_COLOR;
  return entry;
}

TreeItemAttr* CTreeItemAttrTable::SetCursor(const ui::CUiWindow* control, int32_t item, int32_t cursor) {
  TreeItemAttr* entry = FindOrAdd(control, item);
  entry->cursor = cursor;
  entry->flags |= ATTR_CURSOR;
  return entry;
}

TreeItemAttr* CTreeItemAttrTable::SetFont(const ui::CUiWindow* control, int32_t item, const char* face, int32_t size) {
  TreeItemAttr* entry = FindOrAdd(control, item);
  base::CopyToField(entry->face_name, face);
  entry->font_size = size;
  entry->flags |= ATTR_FONT;
  return entry;
}

bool CTreeItemAttrTable::Remove(const ui::CUiWindow* control, int32_t item) {
  auto it = LowerBound(KeyOf(control), item);
  if (it == entries_.end() || it->control != KeyOf(control) || it->item != item) return false;
  entries_.erase(it);
  return true;
}

bool CTreeItemAttrTable::RemoveAll(const ui::CUiWindow* control) {
  const uintptr_t key = KeyOf(control);
  // INT32_MIN is the lowest item value, so the range also takes in negative items; a start at 0
  // would leave those behind.
  auto first = LowerBound(key, INT32_MIN);
  auto last = std::find_if(first, entries_.end(), [key](const TreeItemAttr& entry) { return entry.control != key; });
  if (first == last) return false;
  entries_.erase(first, last);
  return true;
}

bool CTreeItemAttrTable::HasControl(const ui::CUiWindow* control) const {
  const uintptr_t key = KeyOf(control);
  // Compares the control alone, so the search lands on its first entry whatever the item.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const TreeItemAttr& entry, uintptr_t k) { return entry.control < k; });
  return it != entries_.end() && it->control == key;
}
