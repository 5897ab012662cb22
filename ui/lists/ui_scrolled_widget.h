#pragma once
// The widget under the report list and the tree: it owns a hidden vertical
// and a hidden horizontal scroll bar that the control places and shows; the
// mouse wheel moves them, and the keys that move a selection stay with the
// control. Internal to this layer: it names Qt types.

#include <QWidget>

class QKeyEvent;
class QScrollBar;
class QWheelEvent;

namespace ui {

class CUiWindow;

// Width of the vertical scroll bar at the right of a list or tree, and
// height of the horizontal one at the bottom.
constexpr int kScrolledBarWidth = 17;
// Pixels a sideways step (an arrow of the horizontal bar, a left or right
// key) scrolls.
constexpr int kScrolledStep = 20;

class UiScrolledWidget : public QWidget {
 public:
  explicit UiScrolledWidget(QWidget* parent);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// The vertical scroll bar of a list or tree window, or null when it has no
// widget.
QScrollBar* ScrollBarOf(const CUiWindow& window);
// The horizontal one.
QScrollBar* HScrollBarOf(const CUiWindow& window);

}  // namespace ui
