// The colour button on a small page: its colour, the notification of a
// change and its drawing, probed on its grabbed picture.

#include "gui/controls/color_palette_button.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QTest>
#include <vector>

#include "gui/controls/color_palette_window.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/ui_dialog.h"
#include "ui/ui_internal.h"

namespace {

using ui::RGB;

constexpr int kPageForm = 9343;
constexpr int kColorId = 1072;
// The button's size in pixels; the probe points of the drawing test are worked out from it.
constexpr int kW = 60, kH = 24;

class CColorPage : public ui::CUiDialog {
 public:
  CColorPage() : ui::CUiDialog(kPageForm, nullptr) {
    ui::UiForm form{kPageForm, "colour", 200, 80};
    form.items = {{kColorId, ui::UiItemKind::kButton, "color", {8, 8, 8 + kW, 8 + kH}}};
    ui::UiFormCatalog::Add(form);
  }
  CColorPaletteButton button;
  // Every command is kept in order, so comparing the whole list also catches a duplicate or an
  // unexpected code.
  std::vector<std::pair<int, int>> commands;

 protected:
  void DoDataExchange(ui::CUiDdx& dx) override { dx.Bind(kColorId, button); }
  bool OnCommand(int id, int code) override {
    commands.emplace_back(id, code);
    return true;
  }
};

class ColorPaletteButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(page_.Create(nullptr));
    driver_.SetTarget(&page_);
  }
  void TearDown() override { page_.DestroyWindow(); }
  // Flushing delivers posted commands as well as pending paints, so a grab can also add to the
  // page's command list.
  QImage Grab() {
    driver_.Flush();
    return ui::CUiTestDriver::Grab(page_.button);
  }

  ui::CUiTestDriver driver_;
  CColorPage page_;
};

TEST_F(ColorPaletteButtonTest, ColourStartsAsTheFaceAndWhiteReadsAsMinusOne) {
  // Never attached to a window: the starting colour has to be readable without one.
  CColorPaletteButton fresh;
  EXPECT_EQ(fresh.GetColor(), static_cast<int32_t>(RGB(240, 240, 240)));
  page_.button.SetColor(RGB(255, 255, 255));
  // As a plain number white would read 16777215 (0xFFFFFF); the getter reports -1 instead. Other
  // colours keep their value, so RGB(1, 2, 3) reads 197121.
  EXPECT_EQ(page_.button.GetColor(), -1);
  page_.button.SetColor(RGB(1, 2, 3));
  EXPECT_EQ(page_.button.GetColor(), static_cast<int32_t>(RGB(1, 2, 3)));
}

TEST_F(ColorPaletteButtonTest, SetColorPostsOneCommandWithCodeZero) {
  page_.button.SetColor(RGB(255, 0, 0));
  EXPECT_TRUE(page_.commands.empty());  // posted, not sent
  driver_.Flush();
  EXPECT_EQ(page_.commands, (std::vector<std::pair<int, int>>{{kColorId, 0}}));
}

TEST_F(ColorPaletteButtonTest, ClosedButtonDrawsRaisedFrameSwatchAndDropDownCorner) {
  page_.button.SetColor(RGB(0, 128, 0));
  QImage image = Grab();
  const QRgb colour = qRgb(0, 128, 0), dark = qRgb(105, 105, 105), white = qRgb(255, 255, 255),
             face = qRgb(240, 240, 240);
  // The dark frame lies at offset 2 and the swatch starts at 3. With a 60 x 24 button the next
  // probe is (56, 12), still inside the swatch.
  EXPECT_EQ(image.pixel(3, 3), colour);
  EXPECT_EQ(image.pixel(kW - 4, kH / 2), colour);
  EXPECT_EQ(image.pixel(2, kH / 2), dark);
  EXPECT_EQ(image.pixel(kW / 2, 2), dark);
  EXPECT_EQ(image.pixel(kW - 3, 3), white);
  // The corner (kW - 7, kH - 5)-(kW - 2, kH - 2): face at its bottom-left,
  // the arrow at its centre.
  EXPECT_EQ(image.pixel(kW - 7, kH - 3), face);
  // For 60 x 24 the corner spans (53, 19) to (58, 22), and this probe is (55, 20).
  EXPECT_EQ(image.pixel(kW - 5, kH - 4), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(0, 0), white);
  EXPECT_EQ(image.pixel(kW - 1, kH - 1), dark);
}

TEST_F(ColorPaletteButtonTest, PressOpensPaletteAndMoveReleaseOnACellTakesItsColour) {
  // Setting the colour posts a command of its own; it is flushed and cleared so that the list at
  // the end holds only the one from the pick.
  page_.button.SetColor(ui::RGB(1, 2, 3));
  driver_.Flush();
  page_.commands.clear();
  ASSERT_TRUE(driver_.Press(kColorId, {10, 10}));
  ASSERT_TRUE(page_.button.IsPaletteOpen());
  CColorPaletteWindow& palette = *page_.button.Palette();
  ui::UiRect button = page_.button.GetWindowRect();
  ui::UiRect at = palette.GetWindowRect();
  EXPECT_EQ(at.left, button.left);
  // The palette overlaps the last pixel row of the button.
  EXPECT_EQ(at.top, button.bottom - 1);
  driver_.Flush();

  QWidget* widget = palette.Impl()->widget;
  // The client area starts one pixel inside the widget, so this is client point (134, 64): column
  // 13, row 6, index 6 * 19 + 13 = 127.
  QTest::mouseMove(widget, QPoint(135, 65));  // cell 127
  EXPECT_EQ(palette.HotIndex(), 127);
  EXPECT_EQ(palette.CurrentColor(), ui::RGB(255, 0, 0));
  // The release only posts the colour, so the flush has to come before the checks. The palette is
  // not touched after that, since taking the colour closes it.
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(135, 65));
  driver_.Flush();
  EXPECT_FALSE(page_.button.IsPaletteOpen());
  EXPECT_EQ(page_.button.GetColor(), static_cast<int32_t>(ui::RGB(255, 0, 0)));
  EXPECT_EQ(page_.commands, (std::vector<std::pair<int, int>>{{kColorId, 0}}));
}

TEST_F(ColorPaletteButtonTest, ClickWithoutMoveKeepsPaletteOpenAndGridLineKeepsTheColour) {
  ASSERT_TRUE(driver_.Press(kColorId, {10, 10}));
  CColorPaletteWindow& palette = *page_.button.Palette();
  QWidget* widget = palette.Impl()->widget;
  // Released where the cursor already is, with no move before it, so the palette has no pick to
  // hand over and must stay open.
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, widget->mapFromGlobal(QCursor::pos()));
  driver_.Flush();
  ASSERT_TRUE(page_.button.IsPaletteOpen());

  QTest::mouseMove(widget, QPoint(135, 65));  // cell 127
  // Client x is 139 here. Column 13 fills 130 to 138, so the point hits no cell: the hot index
  // drops to -1 but the last colour stays.
  QTest::mouseMove(widget, QPoint(140, 65));  // the grid line right of it
  EXPECT_EQ(palette.HotIndex(), -1);
  EXPECT_EQ(palette.CurrentColor(), ui::RGB(255, 0, 0));
  page_.button.ClosePalette();
  EXPECT_FALSE(page_.button.IsPaletteOpen());
}

}  // namespace
