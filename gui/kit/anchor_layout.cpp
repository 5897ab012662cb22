/*
 * Works out where a dialog's child goes after a resize from two tables of percentages.
 * SortLayoutTables has to run first, because FindAnchorRates looks up both tables by binary
 * search. PlaceByRates then applies the rates to the starting rectangle, and AnchorRect does both
 * steps in one call.
 */
#include "gui/kit/anchor_layout.h"

#include <algorithm>

// Stable order matters for duplicates: the search takes the first of equal ids, which stays the
// one listed first.
void SortLayoutTables(LayoutRow* rows, int row_count, LayoutControl* controls, int control_count) {
  if (rows != nullptr && row_count > 0)
    std::stable_sort(rows, rows + row_count, [](const LayoutRow& a, const LayoutRow& b) { return a.row < b.row; });
  if (controls != nullptr && control_count > 0)
    std::stable_sort(controls, controls + control_count,
                     [](const LayoutControl& a, const LayoutControl& b) { return a.id < b.id; });
}

AnchorRates FindAnchorRates(int32_t id, const LayoutRow* rows, int row_count, const LayoutControl* controls,
                            int control_count) {
  AnchorRates rates{0, 0, 0, 0};
  if (id == -1 || controls == nullptr || control_count <= 0) return rates;
  const LayoutControl* control_end = controls + control_count;
  const LayoutControl* anchor =
      std::lower_bound(controls, control_end, id, [](const LayoutControl& c, int32_t key) { return c.id < key; });
  if (anchor == control_end) return rates;
  // Set before the row lookup, so a control whose row finds no entry still moves and grows
  // sideways.
  rates.x_rate = anchor->x_rate;
  rates.w_rate = anchor->w_rate;
  if (rows != nullptr && row_count > 0) {
    const LayoutRow* row_end = rows + row_count;
    const LayoutRow* row =
        std::lower_bound(rows, row_end, anchor->row, [](const LayoutRow& r, int32_t number) { return r.row < number; });
    if (row != row_end) {
      rates.y_rate = row->y_rate;
      rates.h_rate = row->h_rate;
    }
  }
  return rates;
}

ui::UiRect PlaceByRates(const ControlRect& initial, const AnchorRates& rates, int dw, int dh) {
  // Integer division truncates toward zero, as the layout wants.
  const int32_t sx = rates.x_rate * dw / 100;
  // Each product is truncated by itself: rate 50 and change -101 give -5050 / 100 = -50.
  const int32_t sw = rates.w_rate * dw / 100;
  const int32_t sy = rates.y_rate * dh / 100;
  const int32_t sh = rates.h_rate * dh / 100;
  return ui::UiRect{initial.left + sx, initial.top + sy, initial.right + sx + sw, initial.bottom + sy + sh};
}

ui::UiRect AnchorRect(const ControlRect& initial, const LayoutRow* rows, int row_count, const LayoutControl* controls,
                      int control_count, int dw, int dh) {
  return PlaceByRates(initial, FindAnchorRates(initial.id, rows, row_count, controls, control_count), dw, dh);
}
