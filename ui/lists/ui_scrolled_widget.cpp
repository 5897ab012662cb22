/*
 * Gives a control's widget its two scroll bars and turns wheel movement into bar values. The bars
 * are not kept as members: they are looked up among the direct children by orientation, both here
 * and for callers that hold only the window.
 */
#include "ui/lists/ui_scrolled_widget.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_window.h"

namespace ui {
namespace {

QScrollBar* BarOf(const QWidget* widget, Qt::Orientation orientation) {
  for (QScrollBar* bar : widget->findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (bar->orientation() == orientation) return bar;
  }
  return nullptr;
}

}  // namespace

UiScrolledWidget::UiScrolledWidget(QWidget* parent) : QWidget(parent) {
  for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
    auto* bar = new QScrollBar(orientation, this);
    // Clicking a bar must not take the keyboard from the widget.
    bar->setFocusPolicy(Qt::NoFocus);
    bar->hide();
  }
  setFocusPolicy(Qt::StrongFocus);
}

void UiScrolledWidget::wheelEvent(QWheelEvent* event) {
  // A usual wheel notch is 120 units, so it moves this bar by 3 and the horizontal one by 30.
  if (QScrollBar* bar = BarOf(this, Qt::Vertical)) bar->setValue(bar->value() - event->angleDelta().y() / 40);
  QScrollBar* across = BarOf(this, Qt::Horizontal);
  if (across != nullptr && across->isVisibleTo(this)) across->setValue(across->value() - event->angleDelta().x() / 4);
}

// An accepted key goes no further; the others get QWidget's default handling.
void UiScrolledWidget::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: event->accept(); return;  // the control moved its selection
    default: QWidget::keyPressEvent(event);
  }
}

QScrollBar* ScrollBarOf(const CUiWindow& window) {
  return window.IsWindow() ? BarOf(window.Impl()->widget, Qt::Vertical) : nullptr;
}

QScrollBar* HScrollBarOf(const CUiWindow& window) {
  return window.IsWindow() ? BarOf(window.Impl()->widget, Qt::Horizontal) : nullptr;
}

}  // namespace ui
