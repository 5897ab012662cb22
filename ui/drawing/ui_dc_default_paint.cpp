// The standard look of a window, drawn into any context.

#include <QPainter>
#include <QWidget>

#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_dc_impl.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_window.h"

namespace ui {

void CUiWindow::DefaultPaint(CUiDC& dc) {
  QWidget* widget = Impl()->widget;
  QPainter* painter = dc.Impl()->painter;
  if (widget == nullptr || painter == nullptr) return;
  painter->save();
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // A window of ours has no look but its background; rendering it would run
  // its OnPaint again.
  if (dynamic_cast<UiHostWidget*>(widget) != nullptr)
    painter->fillRect(widget->rect(), widget->palette().color(widget->backgroundRole()));
  else
    widget->render(painter, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground);
  // Then the control's own parts (the field of a picker or of an editable
  // combo box, the tabs of a tab control); child windows paint themselves.
  for (QWidget* part : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (part->isWindow() || !part->isVisibleTo(widget) || part == Impl()->overlay.data() ||
        UiWindowImpl::FromWidget(part) != nullptr)
      continue;
    part->render(painter, part->pos(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  painter->restore();
}

}  // namespace ui
