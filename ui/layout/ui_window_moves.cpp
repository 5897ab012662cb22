#include "ui/layout/ui_window_moves.h"

#include <QPointer>
#include <QWidget>

#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_window.h"

namespace ui {

void MoveChildrenAfterResize(CUiWindow& window, const std::function<void()>& moves) {
  QPointer<QWidget> widget;
  if (window.IsWindow()) widget = window.Impl()->widget;
  // A top-level window drops its children's repaints during its own resize
  // already, a hidden one makes none, and a window of static contents is
  // repainted only where it grew.
  const bool hold = widget != nullptr && !widget->isWindow() && widget->isVisible() && widget->updatesEnabled() &&
                    !widget->testAttribute(Qt::WA_StaticContents);
  if (hold) widget->setUpdatesEnabled(false);
  moves();
  if (hold && widget != nullptr) widget->setUpdatesEnabled(true);
}

}  // namespace ui
