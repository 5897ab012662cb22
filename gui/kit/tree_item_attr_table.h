#pragma once
// One process-wide table of display attributes (font, text colour,
// background colour, cursor) of single items of controls, keyed by
// (control, item). Item 0 stands for the whole control. User-interface
// thread only; no lock.
//
// Entries live until they are removed, or until the control object itself
// is destroyed (a hook of the window layer removes them then, so a new
// object at a reused address starts clean). Destroying and re-creating only
// the control's window keeps them.

#include <cstdint>
#include <vector>

#include "ui/windows/ui_defs.h"

namespace ui {
class CUiWindow;
}

// Valid-field bits of TreeItemAttr::flags.
enum : uint32_t { ATTR_FONT = 1, ATTR_TEXT_COLOR = 2, ATTR_BK_COLOR = 4, ATTR_CURSOR = 8 };

struct TreeItemAttr {
  uintptr_t control = 0;  // the control object's address, compared unsigned
  int32_t item = 0;       // tree item handle, combo item index, or 0
  char face_name[32] = {};
  int32_t font_size = 0;
  ui::COLORREF text_color = 0;
  ui::COLORREF bk_color = 0;
  int32_t cursor = 0;  // IDC_*
  uint32_t flags = 0;  // ATTR_*: a field is valid only while its bit is set
};

class CTreeItemAttrTable {
 public:
  CTreeItemAttrTable() = default;
  CTreeItemAttrTable(const CTreeItemAttrTable&) = delete;
  CTreeItemAttrTable& operator=(const CTreeItemAttrTable&) = delete;

  // The process-wide table, made by the first call (which also arranges for
  // a destroyed control's entries to be removed).
  static CTreeItemAttrTable& Instance();

  // An entry pointer stays valid only until the next insertion or removal.
  TreeItemAttr* Find(const ui::CUiWindow* control, int32_t item);
  // The entry of the key, inserted (all fields zero, no flag) when missing.
  TreeItemAttr* FindOrAdd(const ui::CUiWindow* control, int32_t item);
  // Each setter stores one field and sets its bit, keeping the others.
  TreeItemAttr* SetTextColor(const ui::CUiWindow* control, int32_t item, ui::COLORREF color);
  TreeItemAttr* SetBkColor(const ui::CUiWindow* control, int32_t item, ui::COLORREF color);
  TreeItemAttr* SetCursor(const ui::CUiWindow* control, int32_t item, int32_t cursor);
  // Keeps at most 31 bytes of `face` (never half a GBK character).
  TreeItemAttr* SetFont(const ui::CUiWindow* control, int32_t item, const char* face, int32_t size);
  // True when the entry existed.
  bool Remove(const ui::CUiWindow* control, int32_t item);
  // Removes every entry of `control`; true when at least one went.
  bool RemoveAll(const ui::CUiWindow* control);
  bool HasControl(const ui::CUiWindow* control) const;

  // The entries in key order (for tests and diagnostics).
  const std::vector<TreeItemAttr>& Entries() const { return entries_; }

 private:
  std::vector<TreeItemAttr>::iterator LowerBound(uintptr_t control, int32_t item);
  std::vector<TreeItemAttr> entries_;  // sorted by (control, item), unique
};
