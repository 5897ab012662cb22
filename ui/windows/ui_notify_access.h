#pragma once
// Lets this layer's controls hand notification records and drawing requests
// that are larger than the base records to another window's protected
// handlers, as CUiWindow::SendNotify does for the plain header.

#include "ui/windows/ui_window.h"

namespace ui {

class UiNotifyAccess : public CUiWindow {
 public:
  // OnReflect of `control`, then the parent's OnNotify; answers true when
  // either handled it.
  static bool Send(CUiWindow& control, UiNotify& notify) {
    auto reflect = &UiNotifyAccess::OnReflect;
    if ((control.*reflect)(notify)) return true;
    CUiWindow* parent = control.GetParent();
    auto on_notify = &UiNotifyAccess::OnNotify;
    return parent != nullptr && parent->IsWindow() && (parent->*on_notify)(control.GetDlgCtrlID(), notify);
  }
  // The control's OnReflectDrawItem, then, when it declines, the parent's
  // OnDrawItem.
  static void DrawItem(CUiWindow& control, UiDrawItem& item) {
    auto reflect = &UiNotifyAccess::OnReflectDrawItem;
    if ((control.*reflect)(item)) return;
    CUiWindow* parent = control.GetParent();
    auto draw = &UiNotifyAccess::OnDrawItem;
    if (parent != nullptr) (parent->*draw)(control.GetDlgCtrlID(), item);
  }
  // The control's own OnEraseBkgnd.
  static bool Erase(CUiWindow& control, CUiDC& dc) {
    auto erase = &UiNotifyAccess::OnEraseBkgnd;
    return (control.*erase)(dc);
  }
};

}  // namespace ui
