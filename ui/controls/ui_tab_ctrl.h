#pragma once
// A tab control: a row of tabs across the top of an area that hosts child
// windows (the pages, made with the tab control as their parent and placed
// by the owner). A user's change of tab reaches the control's OnReflect and
// then the parent as TCN_SELCHANGE; SetCurSel tells nobody. With
// TCS_OWNERDRAWFIXED the parent draws every tab in OnDrawItem.

#include <string>

#include "ui/windows/ui_window.h"

namespace ui {

enum : int { TCN_SELCHANGE = -551 };
inline constexpr uint32_t TCS_OWNERDRAWFIXED = 0x2000;  // combined with WS_ styles
// Extended window styles a tab control honours:
// - WS_EX_CLIENTEDGE: a sunken edge, 2 pixels wide, around the control; the
//   tab row sits inside it.
// - WS_EX_WINDOWEDGE: as on the platform, draws nothing without a frame
//   style, which a tab control never has.
// - WS_EX_TRANSPARENT: what lies beneath shows wherever the control paints
//   nothing. A tab control here paints no background of its own beyond its
//   OnEraseBkgnd, so it looks the same without the style.
inline constexpr uint32_t WS_EX_TRANSPARENT = 0x20, WS_EX_WINDOWEDGE = 0x100, WS_EX_CLIENTEDGE = 0x200;

class CUiTabCtrl : public CUiWindow {
 public:
  bool CreateFromItem(CUiWindow* parent, const UiFormItem& item) override;
  // Inserts a tab with `text` before `index` (past the end appends);
  // answers its index, -1 without a widget. The first tab becomes selected.
  int InsertItem(int index, const char* text);
  bool SetItemText(int index, const char* text);
  // Removes tab `index`; false when there is none. Tells nobody, also when
  // the selection moves.
  bool DeleteItem(int index);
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
  // Removes the extended styles `remove`, then adds `add` (WS_EX_*), and
  // repaints; a control is made without any.
  void ModifyStyleEx(uint32_t remove, uint32_t add);
  uint32_t GetExStyle() const { return ex_style_; }

 private:
  uint32_t ex_style_ = 0;
};

}  // namespace ui
