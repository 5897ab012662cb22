/*
 * Gives a widget a hidden scroll bar that the wheel moves. No pointer to it is kept: it is found
 * by type among the direct children.
 */
#include "platform/ui/ui_scrolled_widget.h"

#include <QScrollBar>
#include <QWheelEvent>

#include "platform/ui/ui_internal.h"
#include "platform/ui/ui_window.h"

namespace ui {

UiScrolledWidget::UiScrolledWidget(QWidget* parent) : QWidget(parent) {
  auto* bar = new QScrollBar(Qt::Vertical, this);
  bar->hide();
  setFocusPolicy(Qt::StrongFocus);
}

void UiScrolledWidget::wheelEvent(QWheelEvent* event) {
  // A usual wheel notch is 120, which moves the bar by 3; setValue keeps it within range.
  if (auto* bar = findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
    bar->setValue(bar->value() - event->angleDelta().y() / 40);
}

QScrollBar* ScrollBarOf(const CUiWindow& window) {
  if (!window.IsWindow()) return nullptr;
  return window.Impl()->widget->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace ui
