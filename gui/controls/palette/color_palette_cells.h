#pragma once
// The colour cells of the colour button's palette: 19 columns by 12 rows of
// 9 x 9 cells on a 10-pixel pitch. Column 0 holds twelve greys from white to
// black; columns 1 to 18 hold the 216 colours whose channels are multiples
// of 51, in two bands of six rows: the row gives blue, the column green in
// groups of six, and the group red (0, 51, 102 in the upper band, 153, 204,
// 255 in the lower one).

#include "ui/windows/ui_defs.h"

namespace gui_controls {

constexpr int kColumns = 19;
constexpr int kRows = 12;
constexpr int kPitch = 10;  // a cell and its grid line
constexpr int kCellCount = kColumns * kRows;

// The colour of the cell at `column`, `row` (inside the grid).
ui::COLORREF CellColor(int column, int row);
// The cell index of a cell: column + row x 19.
constexpr int CellIndex(int column, int row) { return column + row * kColumns; }

// The cell under (dx, dy), measured from the palette window's top-left: -1
// on a grid line (dx or dy a multiple of 10) and below the grid.
int HitCell(int dx, int dy);

// The palette window's top-left for a button whose screen rectangle is
// `button` on a screen of `screen_w` x `screen_h`: below the button (its top
// at the button's bottom - 1), at its left, kept inside the screen.
ui::UiPoint PlacePalette(const ui::UiRect& button, int screen_w, int screen_h);

}  // namespace gui_controls
