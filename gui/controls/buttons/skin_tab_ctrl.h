#pragma once
// The tab strip of the pages: it paints its tabs itself in two fixed colour
// schemes (the selected tab and the others), outlines the selected tab in
// black, fills its background from the attribute entry of (this control,
// item 0) when that entry has a background colour, and hands a user's
// change of tab to one callback. Tabs are added, removed and selected with
// the ordinary tab control operations.

#include "ui/controls/ui_tab_ctrl.h"

namespace ui {
class CUiFont;
}

class CSkinTabCtrl;
// Called with the control after the user changed the selected tab.
using SkinTabSelChangeFn = void (*)(CSkinTabCtrl* tab);

class CSkinTabCtrl : public ui::CUiTabCtrl {
 public:
  CSkinTabCtrl() = default;

  // Replaces the callback (null: the parent gets TCN_SELCHANGE as usual;
  // while one is set the parent never sees it).
  void SetSelChangeCallback(SkinTabSelChangeFn callback) { callback_ = callback; }
  // Draws the tabs in font `face` of Win32 `height`.
  void SetFont(const char* face, int height);
  // Paints tab `index`: its rectangle filled in its scheme's colour and its
  // caption (at most 254 bytes) centred on it, in the control's font.
  void DrawTab(ui::CUiDC& dc, int index);

 protected:
  void PreSubclassWindow(ui::UiFormItem& item) override;
  bool OnEraseBkgnd(ui::CUiDC& dc) override;
  void OnPaint(ui::CUiDC& dc) override;
  // The tabs are painted in OnPaint, under the transparent tab row.
  bool OnReflectDrawItem(ui::UiDrawItem& item) override;
  bool OnReflect(ui::UiNotify& notify) override;

 private:
  void DrawOutline(ui::CUiDC& dc);

  SkinTabSelChangeFn callback_ = nullptr;
  ui::CUiFont* font_ = nullptr;  // from the font cache; null: the dialog font
};
