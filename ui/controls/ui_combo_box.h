#pragma once
// A combo box: a drop-down list (CBS_DROPDOWNLIST) or an editable field with
// a list (CBS_DROPDOWN). With CBS_OWNERDRAWFIXED the parent draws every list
// item and the selection field (ODS_COMBOBOXEDIT) in OnDrawItem. User picks
// reach the parent as CBN_SELCHANGE (a re-pick of the selected item too),
// opening the list as CBN_DROPDOWN, typing in the field as CBN_EDITCHANGE;
// nothing done by code notifies.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/windows/ui_window.h"

namespace ui {

// clang-format off
enum : int { CB_ERR = -1, CBN_SELCHANGE = 1, CBN_EDITCHANGE = 5, CBN_DROPDOWN = 7 };
// Styles, combined with WS_ styles.
inline constexpr uint32_t CBS_SIMPLE = 0x1, CBS_DROPDOWN = 0x2, CBS_DROPDOWNLIST = 0x3, CBS_OWNERDRAWFIXED = 0x10,
                          CBS_HASSTRINGS = 0x200;
// clang-format on

class CUiComboBox : public CUiWindow {
 public:
  bool CreateFromItem(CUiWindow* parent, const UiFormItem& item) override;

  // What the user types into the field of an editable combo takes at most
  // `bytes` GBK bytes (whole characters; 0: no limit); text the program
  // sets or an item picked from the list is shown whole.
  void LimitText(size_t bytes);
  size_t GetLimitText() const;
  // Appends `text`; answers its index, CB_ERR without a widget.
  int AddString(const char* text);
  // Inserts `text` before `index` (-1 appends); answers its index or CB_ERR.
  int InsertString(int index, const char* text);
  // Removes every item and clears the field.
  void ResetContent();
  int GetCount() const;
  // The text of item `index` (GBK); empty when there is none.
  std::string GetLBText(int index) const;
  // The selected index, CB_ERR when none.
  int GetCurSel() const;
  // Selects `index` (-1 clears the selection); answers it, CB_ERR when out of range.
  int SetCurSel(int index);
  // The first item after `start` (-1: from the first), wrapping round, whose
  // text begins with `prefix` (ASCII letters without case, double-byte
  // characters whole); CB_ERR when none.
  int FindString(int start, const char* prefix) const;
  // The same search for an item equal to `text` (ASCII letters without case).
  int FindStringExact(int start, const char* text) const;
  // Selects what FindString finds; answers its index or CB_ERR (selection kept).
  int SelectString(int start, const char* prefix);
  // A value kept for the caller per item; 0 when there is none.
  bool SetItemData(int index, uintptr_t data);
  uintptr_t GetItemData(int index) const;
  // Height of the list's items (index >= 0) or of the field (-1), in pixels.
  void SetItemHeight(int index, int height);
  // The least width of the opened list, in pixels.
  void SetDroppedWidth(int width);
  int GetDroppedWidth() const;
};

}  // namespace ui
