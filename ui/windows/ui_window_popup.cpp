// Partial repaints and top-level pop-ups of plain windows.

#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_window.h"
#include "ui/windows/ui_window_hooks.h"

namespace ui {

// Repaint requests go to the invalidate hook first and then to the toolkit, both only while the
// window exists; a pop-up is built on a host widget without a parent.
void CUiWindow::InvalidateRect(const UiRect& rect) {
  if (!IsWindow()) return;
  UiNotifyInvalidate(this, rect);
  impl_->widget->update(rect.left, rect.top, rect.Width(), rect.Height());
}

bool CUiWindow::CreateTopmostPopup(int id, const char* text, const UiRect& rect, uint32_t style) {
  if (IsWindow()) return false;
  auto* widget = new UiHostWidget(nullptr);
  widget->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  AttachWidget(widget, nullptr, id, style);
  widget->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  SetWindowText(text);
  if (style & WS_DISABLED) widget->setEnabled(false);
  // Shown last, so the pop-up appears already placed, titled and disabled.
  if (style & WS_VISIBLE) widget->show();
  return true;
}

}  // namespace ui
