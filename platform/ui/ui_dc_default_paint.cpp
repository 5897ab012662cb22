// The standard look of a window, drawn into any context.

#include <QPainter>
#include <QWidget>

#include "platform/ui/ui_dc.h"
#include "platform/ui/ui_dc_impl.h"
#include "platform/ui/ui_internal.h"
#include "platform/ui/ui_window.h"

namespace ui {

void CUiWindow::DefaultPaint(CUiDC& dc) {
  QWidget* widget = Impl()->widget;
  QPainter* painter = dc.Impl()->painter;
  if (widget == nullptr || painter == nullptr) return;
  // A window of ours has no look but its background; rendering it would run
  // its OnPaint again.
  if (dynamic_cast<UiHostWidget*>(widget) != nullptr) {
    painter->fillRect(widget->rect(), widget->palette().color(widget->backgroundRole()));
    return;
  }
  painter->save();
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The control alone: its children paint themselves.
  widget->render(painter, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground);
  painter->restore();
}

}  // namespace ui
