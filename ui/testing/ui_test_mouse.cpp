#include "ui/testing/ui_test_mouse.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include "ui/ui_internal.h"

namespace ui {
namespace {

QWidget* WidgetOf(CUiWindow& window) { return window.IsWindow() ? window.Impl()->widget.data() : nullptr; }

Qt::MouseButton ButtonOf(uint32_t button) { return button == MK_RBUTTON ? Qt::RightButton : Qt::LeftButton; }

}  // namespace

bool TestClick(CUiWindow& window, uint32_t button, UiPoint p) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return false;
  QTest::mouseClick(widget, ButtonOf(button), Qt::NoModifier, QPoint(p.x, p.y));
  return true;
}

bool TestDoubleClick(CUiWindow& window, uint32_t button, UiPoint p) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return false;
  // QTest's double click sends the double-click event alone.
  const QPoint at(p.x, p.y);
  QTest::mouseClick(widget, ButtonOf(button), Qt::NoModifier, at);
  QTest::mouseDClick(widget, ButtonOf(button), Qt::NoModifier, at);
  QTest::mouseRelease(widget, ButtonOf(button), Qt::NoModifier, at);
  return true;
}

bool TestLeave(CUiWindow& window) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) return false;
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
  return true;
}

}  // namespace ui
