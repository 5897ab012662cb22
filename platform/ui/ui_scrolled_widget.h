#pragma once
// The widget under the report list and the tree: it owns a hidden vertical
// scroll bar that the control places and shows, and the mouse wheel moves it.
// Internal to this layer: it names Qt types.

#include <QWidget>

class QScrollBar;
class QWheelEvent;

namespace ui {

class CUiWindow;

// Width of the vertical scroll bar the list and the tree place at their right.
constexpr int kScrolledBarWidth = 17;

class UiScrolledWidget : public QWidget {
 public:
  explicit UiScrolledWidget(QWidget* parent);

 protected:
  void wheelEvent(QWheelEvent* event) override;
};

// The scroll bar of a list or tree window, or null when it has no widget.
QScrollBar* ScrollBarOf(const CUiWindow& window);

}  // namespace ui
