/*
 * Computes the colour of a palette cell: a fixed grey ramp in column 0, and steps of 51 per
 * channel in the other columns.
 */
#include "gui/controls/color_palette_cells.h"

namespace gui_controls {

ui::COLORREF CellColor(int column, int row) {
  static constexpr int kGreys[kRows] = {255, 232, 209, 186, 163, 140, 117, 94, 71, 48, 23, 0};
  if (column == 0) return ui::RGB(kGreys[row], kGreys[row], kGreys[row]);
  // Cell (13, 6) has band 1 and group 2, so red is (3 + 2) * 51 = 255 while green and blue are 0.
  const int band = row / 6, group = (column - 1) / 6;
  const int red = (band * 3 + group) * 51, green = ((column - 1) % 6) * 51, blue = (row % 6) * 51;
  return ui::RGB(red, green, blue);
}

}  // namespace gui_controls
