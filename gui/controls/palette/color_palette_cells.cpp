/*
 * Computes the palette's cell colours, hit tests and position from plain numbers, without drawing
 * or state.
 */
#include "gui/controls/palette/color_palette_cells.h"

namespace gui_controls {

ui::COLORREF CellColor(int column, int row) {
  static constexpr int kGreys[kRows] = {255, 232, 209, 186, 163, 140, 117, 94, 71, 48, 23, 0};
  if (column == 0) return ui::RGB(kGreys[row], kGreys[row], kGreys[row]);
  // Column 12, row 3 has band 0 and group 1: red 51, green 5 x 51 = 255, blue 153.
  const int band = row / 6, group = (column - 1) / 6;
  const int red = (band * 3 + group) * 51, green = ((column - 1) % 6) * 51, blue = (row % 6) * 51;
  return ui::RGB(red, green, blue);
}

int HitCell(int dx, int dy) {
  if (dx < 0 || dy < 0 || dx >= kColumns * kPitch || dy >= kRows * kPitch) return -1;
  if (dx % kPitch == 0 || dy % kPitch == 0) return -1;
  return CellIndex(dx / kPitch, dy / kPitch);
}

ui::UiPoint PlacePalette(const ui::UiRect& button, int screen_w, int screen_h) {
  constexpr int kWidth = 191, kHeight = 150;
  int left = button.left, top = button.bottom - 1;
  if (left + kWidth > screen_w) left = screen_w - kWidth;
  // Checked after the right edge, so the left edge wins on a narrow screen.
  if (left < 0) left = 0;
  if (top + kHeight > screen_h) top = button.bottom - 151;
  return {left, top};
}

}  // namespace gui_controls
