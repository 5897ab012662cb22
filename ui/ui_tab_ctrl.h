#pragma once
// A tab control: a row of tabs across the top of an area that hosts child
// windows (the pages, made with the tab control as their parent and placed
// by the owner). A user's change of tab reaches the control's OnReflect and
// then the parent as TCN_SELCHANGE; SetCurSel tells nobody. With
// TCS_OWNERDRAWFIXED the parent draws every tab in OnDrawItem.

#include <string>

#include "ui/ui_window.h"

namespace ui {

enum : int { TCN_SELCHANGE = -551 };
inline constexpr uint32_t TCS_OWNERDRAWFIXED = 0x2000;  // combined with WS_ styles

class CUiTabCtrl : public CUiWindow {
 public:
  bool CreateFromItem(CUiWindow* parent, const UiFormItem& item) override;
  // Inserts a tab with `text` before `index` (past the end appends);
  // answers its index, -1 without a widget. The first tab becomes selected.
  int InsertItem(int index, const char* text);
  bool SetItemText(int index, const char* text);
  // The text of tab `index` (GBK); empty when there is none.
  std::string GetItemText(int index) const;
  int GetItemCount() const;
  // The selected tab, -1 when none.
  int GetCurSel() const;
  // Selects tab `index`; answers the tab selected before, -1 when `index` is
  // out of range (nothing changes then).
  int SetCurSel(int index);
  // The rectangle of tab `index` in the control's client coordinates; false
  // when there is no such tab.
  bool GetItemRect(int index, UiRect* rect) const;
  // Draws the tabs in font `face` of Win32 `height` (negative: that many
  // pixels; positive: the largest pixel size whose ascent plus descent fits).
  void SetFont(const char* face, int height);
};

}  // namespace ui
