// The palette's colour rule.

#include "gui/controls/color_palette_cells.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using ui::RGB;

TEST(ColorPaletteCells, CellsFollowTheRule) {
  struct Case {
    int column, row;
    ui::COLORREF color;
  };
  // Covers both ends of the grey ramp, the change of group between columns 6 and 7, and the change
  // of band at row 6.
  const Case cases[] = {
      {0, 0, RGB(255, 255, 255)}, {0, 1, RGB(232, 232, 232)}, {0, 10, RGB(23, 23, 23)},     {0, 11, RGB(0, 0, 0)},
      {1, 0, RGB(0, 0, 0)},       {6, 0, RGB(0, 255, 0)},     {7, 0, RGB(51, 0, 0)},        {1, 5, RGB(0, 0, 255)},
      {13, 6, RGB(255, 0, 0)},    {7, 6, RGB(204, 0, 0)},     {18, 11, RGB(255, 255, 255)}, {12, 3, RGB(51, 255, 153)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
    EXPECT_EQ(gui_controls::CellColor(c.column, c.row), c.color);
  }
  // Cells are numbered row by row, 19 to a row: 6 * 19 + 13 = 127.
  EXPECT_EQ(gui_controls::CellIndex(13, 6), 127);
}

// The set drops duplicates, so 216 entries (6 * 6 * 6) from 18 columns of 12 rows mean that no
// colour repeats. Column 0 is left out because its white and black occur in the coloured columns
// too.
TEST(ColorPaletteCells, ColourColumnsHoldEachWebColourOnce) {
  std::set<ui::COLORREF> seen;
  for (int row = 0; row < gui_controls::kRows; ++row)
    for (int column = 1; column < gui_controls::kColumns; ++column) seen.insert(gui_controls::CellColor(column, row));
  EXPECT_EQ(seen.size(), 216u);
}

}  // namespace
