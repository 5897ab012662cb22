// The palette's colour rule.

#include "gui/controls/palette/color_palette_cells.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using ui::RGB;

TEST(ColorPaletteCells, CellsFollowTheRule) {
  struct Case {
    int column, row;
    ui::COLORREF color;
  };
  // The cases take both ends of the grey column, the first and last colour columns, and both
  // bands. Black and white appear twice, once as greys and once as colours.
  const Case cases[] = {
      {0, 0, RGB(255, 255, 255)}, {0, 1, RGB(232, 232, 232)}, {0, 10, RGB(23, 23, 23)},     {0, 11, RGB(0, 0, 0)},
      {1, 0, RGB(0, 0, 0)},       {6, 0, RGB(0, 255, 0)},     {7, 0, RGB(51, 0, 0)},        {1, 5, RGB(0, 0, 255)},
      {13, 6, RGB(255, 0, 0)},    {7, 6, RGB(204, 0, 0)},     {18, 11, RGB(255, 255, 255)}, {12, 3, RGB(51, 255, 153)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
    EXPECT_EQ(gui_controls::CellColor(c.column, c.row), c.color);
  }
  EXPECT_EQ(gui_controls::CellIndex(13, 6), 127);
}

TEST(ColorPaletteCells, ColourColumnsHoldEachWebColourOnce) {
  // The set drops duplicates, so 216 entries from 18 x 12 cells prove that no colour repeats.
  std::set<ui::COLORREF> seen;
  for (int row = 0; row < gui_controls::kRows; ++row)
    for (int column = 1; column < gui_controls::kColumns; ++column) seen.insert(gui_controls::CellColor(column, row));
  EXPECT_EQ(seen.size(), 216u);
}

TEST(ColorPaletteCells, HitTestMeetsThePaintedGrid) {
  struct Case {
    int dx, dy, index;
  };
  // The pairs sit on either side of each limit: 189 is the last pixel of column 18, while 190 and
  // 120 are already outside the grid.
  const Case cases[] = {{1, 1, 0},       {9, 1, 0},    {10, 5, -1},  {5, 10, -1}, {135, 65, 127},
                        {189, 119, 227}, {190, 5, -1}, {5, 120, -1}, {-1, 5, -1}};
  for (const Case& c : cases) EXPECT_EQ(gui_controls::HitCell(c.dx, c.dy), c.index) << c.dx << "," << c.dy;
}

TEST(ColorPaletteCells, PaletteStaysInsideTheScreen) {
  struct Case {
    ui::UiRect button;
    ui::UiPoint at;
  };
  // At 1240 the width of 191 would pass 1280, so left becomes 1089. At a bottom of 784 the palette
  // would end at 933, beyond 800, so it moves up to 633.
  const Case cases[] = {{{100, 100, 160, 124}, {100, 123}},
                        {{1240, 100, 1280, 124}, {1089, 123}},
                        {{100, 760, 160, 784}, {100, 784 - 151}},
                        {{-20, 100, 40, 124}, {0, 123}}};
  for (const Case& c : cases) {
    ui::UiPoint at = gui_controls::PlacePalette(c.button, 1280, 800);
    EXPECT_EQ(at.x, c.at.x);
    EXPECT_EQ(at.y, c.at.y);
  }
}

}  // namespace
