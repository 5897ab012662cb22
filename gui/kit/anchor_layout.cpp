#include "gui/kit/anchor_layout.h"

#include <algorithm>

void SortLayoutTables(LayoutRow* rows, int row_count, LayoutControl* controls, int control_count) {
  if (rows != nullptr && row_count > 0)
    std::stable_sort(rows, rows + row_count, [](const LayoutRow& a, const LayoutRow& b) { return a.row < b.row; });
  if (controls != nullptr && control_count > 0)
    std::stable_sort(controls, controls + control_count,
                     [](const LayoutControl& a, const LayoutControl& b) { return a.id < b.id; });
}

ui::UiRect AnchorRect(const ControlRect& initial, const LayoutRow* rows, int row_count, const LayoutControl* controls,
                      int control_count, int dw, int dh) {
  ui::UiRect rect{initial.left, initial.top, initial.right, initial.bottom};
  if (initial.id == -1 || controls == nullptr || control_count <= 0) return rect;
  const LayoutControl* control_end = controls + control_count;
  const LayoutControl* anchor =
      std::lower_bound(controls, control_end, initial.id, [](const LayoutControl& c, int32_t id) { return c.id < id; });
  if (anchor == control_end) return rect;
  int32_t y_rate = 0, h_rate = 0;
  if (rows != nullptr && row_count > 0) {
    const LayoutRow* row_end = rows + row_count;
    const LayoutRow* row =
        std::lower_bound(rows, row_end, anchor->row, [](const LayoutRow& r, int32_t number) { return r.row < number; });
    if (row != row_end) {
      y_rate = row->y_rate;
      h_rate = row->h_rate;
    }
  }
  // Integer division truncates toward zero, as the layout wants.
  const int32_t sx = anchor->x_rate * dw / 100;
  const int32_t sw = anchor->w_rate * dw / 100;
  const int32_t sy = y_rate * dh / 100;
  const int32_t sh = h_rate * dh / 100;
  rect.left += sx;
  rect.right += sx + sw;
  rect.top += sy;
  rect.bottom += sy + sh;
  return rect;
}
