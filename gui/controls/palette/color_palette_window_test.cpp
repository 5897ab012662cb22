// The palette window's picture, probed in client coordinates (the window's
// pixel minus (1,1)).

#include "gui/controls/palette/color_palette_window.h"

#include <gtest/gtest.h>

#include <QImage>

#include "gui/controls/palette/color_palette_cells.h"
#include "gui/controls/palette/color_palette_more_button.h"
#include "ui/testing/ui_test_driver.h"

namespace {

// COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels are converted
// one by one.
QRgb Rgb(ui::COLORREF c) { return qRgb(ui::GetRValue(c), ui::GetGValue(c), ui::GetBValue(c)); }

TEST(ColorPaletteWindow, DrawsGridCellsStripSwatchAndMoreButton) {
  ui::CUiTestDriver driver;
  CColorPaletteWindow palette;
  ASSERT_TRUE(palette.Open(300, 200));
  palette.Post(CColorPaletteWindow::kShowColor, ui::RGB(10, 20, 30), 0);
  // The colour was only posted; it must be delivered before the picture is grabbed.
  driver.Flush();
  ASSERT_NE(palette.MoreButton(), nullptr);
  EXPECT_EQ(palette.MoreButton()->GetDlgCtrlID(), 100);
  QImage image = ui::CUiTestDriver::Grab(palette);
  ASSERT_EQ(image.size(), QSize(191, 150));
  auto at = [&image](int x, int y) { return image.pixel(x + 1, y + 1); };
  using gui_controls::kPitch;
  for (int row = 0; row < gui_controls::kRows; ++row)
    for (int column = 0; column < gui_controls::kColumns; ++column)
      ASSERT_EQ(at(column * kPitch + 4, row * kPitch + 4), Rgb(gui_controls::CellColor(column, row)))
          << column << "," << row;
  // The last lines, at 179 and 119, close a grid of 18 columns and 12 rows at a pitch of 10.
  for (int line = 9; line <= 179; line += 10) EXPECT_EQ(at(line, 50), qRgb(0, 0, 0)) << line;
  for (int line = 9; line <= 119; line += 10) EXPECT_EQ(at(50, line), qRgb(0, 0, 0)) << line;
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(at(50, 122), Rgb(CColorPaletteWindow::kStripColor));
  // The first and last pixels of the swatch: its right and bottom edges, 40 and 143, are
  // exclusive.
  EXPECT_EQ(at(5, 125), qRgb(10, 20, 30));
  EXPECT_EQ(at(39, 142), qRgb(10, 20, 30));
  // One pixel up and left of the swatch lies its black frame.
  EXPECT_EQ(at(4, 124), qRgb(0, 0, 0));
  EXPECT_EQ(at(167, 126), qRgb(255, 255, 255));
  // The button's opposite corner, 15 pixels on from (167,126) both ways.
  EXPECT_EQ(at(182, 141), qRgb(0, 0, 0));
  palette.DestroyWindow();
}

}  // namespace
