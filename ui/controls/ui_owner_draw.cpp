/*
 * Wraps a painter in a drawing context, completes the item and offers it for drawing.
 */
#include "ui/controls/ui_owner_draw.h"

#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_dc_impl.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_notify_access.h"

namespace ui {

void DrawOwnerItem(CUiWindow& control, QPainter& painter, UiDrawItem item) {
  CUiWindow* parent = control.GetParent();
  if (parent == nullptr || !parent->IsWindow()) return;
  // Paired with restore below, so the font set here does not carry over into the caller's next
  // item.
  painter.save();
  auto impl = std::make_unique<UiDcImpl>();
  impl->painter = &painter;
  impl->font = control.IsWindow() ? control.Impl()->widget->font() : DialogFont();
  painter.setFont(impl->font);
  CUiDC dc(std::move(impl));
  item.id = control.GetDlgCtrlID();
  item.control = &control;
  item.dc = &dc;
  // These three flags repeat bits of the state, so a caller fills in the state alone.
  item.selected = (item.state & ODS_SELECTED) != 0;
  item.disabled = (item.state & ODS_DISABLED) != 0;
  item.focused = (item.state & ODS_FOCUS) != 0;
  UiNotifyAccess::DrawItem(control, item);
  painter.restore();
}

}  // namespace ui
