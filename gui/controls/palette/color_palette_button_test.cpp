// The colour button on a small page: its colour, the notification of a
// change and its drawing, probed on its grabbed picture.

#include "gui/controls/palette/color_palette_button.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <vector>

#include "gui/controls/palette/color_palette_more_button.h"
#include "gui/controls/palette/color_palette_window.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/testing/ui_invalidate_log.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_internal.h"
#include "ui/windows/ui_modal_hook.h"

namespace {

using ui::RGB;

constexpr int kPageForm = 9343;
constexpr int kColorId = 1072;
constexpr int kW = 60, kH = 24;

// Hosts one colour button and records each command it receives, so tests can count notifications
// as well as look at the colour.
class CColorPage : public ui::CUiDialog {
 public:
  CColorPage() : ui::CUiDialog(kPageForm, nullptr) {
    ui::UiForm form{kPageForm, "colour", 200, 80};
    form.items = {{kColorId, ui::UiItemKind::kButton, "color", {8, 8, 8 + kW, 8 + kH}}};
    ui::UiFormCatalog::Add(form);
  }
  CColorPaletteButton button;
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
  QImage Grab() {
    // SetColor only invalidates, so pending work has to run before the picture can show the new
    // colour.
    driver_.Flush();
    return ui::CUiTestDriver::Grab(page_.button);
  }

  // Opens the palette with the colour (1,2,3) and no command pending.
  QWidget* OpenPalette() {
    // No palette cell has this colour, so taking any cell afterwards is a real change and must
    // send a command.
    page_.button.SetColor(ui::RGB(1, 2, 3));
    driver_.Flush();
    // Cleared after the flush, because the command of the SetColor above is posted and would
    // otherwise be counted by the test.
    page_.commands.clear();
    // Callers assert on the null result, which keeps them from using a palette that did not open.
    if (!driver_.Press(kColorId, {10, 10}) || !page_.button.IsPaletteOpen()) return nullptr;
    driver_.Flush();
    return page_.button.Palette()->Impl()->widget;
  }

  ui::CUiTestDriver driver_;
  CColorPage page_;
};

TEST_F(ColorPaletteButtonTest, ColourStartsAsTheFaceAndWhiteReadsAsMinusOne) {
  // This button has no window and no parent, so its colour comes from the constructor alone.
  CColorPaletteButton fresh;
  EXPECT_EQ(fresh.GetColor(), static_cast<int32_t>(RGB(240, 240, 240)));
  page_.button.SetColor(RGB(255, 255, 255));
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
  EXPECT_EQ(image.pixel(3, 3), colour);
  EXPECT_EQ(image.pixel(kW - 4, kH / 2), colour);
  // The swatch frame is dark at the left and top and white at the right and bottom. At a width of
  // 60 its right edge is x = 57.
  EXPECT_EQ(image.pixel(2, kH / 2), dark);
  EXPECT_EQ(image.pixel(kW / 2, 2), dark);
  EXPECT_EQ(image.pixel(kW - 3, 3), white);
  // The corner (kW - 7, kH - 5)-(kW - 2, kH - 2): face at its bottom-left,
  // the arrow at its centre.
  EXPECT_EQ(image.pixel(kW - 7, kH - 3), face);
  // This is (55, 20), the middle of the arrow's second row, which spans x = 54 to 56. The face
  // probe before it lies in the third row, where the arrow covers only x = 55.
  EXPECT_EQ(image.pixel(kW - 5, kH - 4), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(0, 0), white);
  EXPECT_EQ(image.pixel(kW - 1, kH - 1), dark);
}

TEST_F(ColorPaletteButtonTest, PressOpensPaletteAndMoveReleaseOnACellTakesItsColour) {
  page_.button.SetColor(ui::RGB(1, 2, 3));
  driver_.Flush();
  page_.commands.clear();
  ASSERT_TRUE(driver_.Press(kColorId, {10, 10}));
  ASSERT_TRUE(page_.button.IsPaletteOpen());
  CColorPaletteWindow& palette = *page_.button.Palette();
  ui::UiRect button = page_.button.GetWindowRect();
  ui::UiRect at = palette.GetWindowRect();
  EXPECT_EQ(at.left, button.left);
  // The palette overlaps the button's last pixel row, so no gap shows between them.
  EXPECT_EQ(at.top, button.bottom - 1);
  driver_.Flush();

  QWidget* widget = palette.Impl()->widget;
  // Column 135 / 10 = 13 and row 65 / 10 = 6 give 13 + 6 x 19 = 127. That cell lies in the lower
  // band and the third group, so red is (3 + 2) x 51 = 255.
  QTest::mouseMove(widget, QPoint(135, 65));  // cell 127
  EXPECT_EQ(palette.HotIndex(), 127);
  EXPECT_EQ(palette.CurrentColor(), ui::RGB(255, 0, 0));
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(135, 65));
  driver_.Flush();
  EXPECT_FALSE(page_.button.IsPaletteOpen());
  EXPECT_EQ(page_.button.GetColor(), static_cast<int32_t>(ui::RGB(255, 0, 0)));
  // Exactly one entry shows that the choice was reported once, not again by the closing of the
  // palette.
  EXPECT_EQ(page_.commands, (std::vector<std::pair<int, int>>{{kColorId, 0}}));
}

TEST_F(ColorPaletteButtonTest, ClickWithoutMoveKeepsPaletteOpenAndGridLineKeepsTheColour) {
  ASSERT_TRUE(driver_.Press(kColorId, {10, 10}));
  CColorPaletteWindow& palette = *page_.button.Palette();
  QWidget* widget = palette.Impl()->widget;
  // Releasing at the present cursor position leaves the mouse unmoved since the press, which has
  // to count as a plain click.
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, widget->mapFromGlobal(QCursor::pos()));
  driver_.Flush();
  ASSERT_TRUE(page_.button.IsPaletteOpen());

  QTest::mouseMove(widget, QPoint(135, 65));  // cell 127
  QTest::mouseMove(widget, QPoint(140, 65));  // the grid line right of it
  // A grid line has no hot cell, yet the colour last met stays current.
  EXPECT_EQ(palette.HotIndex(), -1);
  EXPECT_EQ(palette.CurrentColor(), ui::RGB(255, 0, 0));
  page_.button.ClosePalette();
  EXPECT_FALSE(page_.button.IsPaletteOpen());
}

TEST_F(ColorPaletteButtonTest, MoreColoursReleasesTheCaptureAndAClickAsksTheColourDialog) {
  struct Case {
    bool chosen;
    ui::COLORREF color_after;
    size_t commands;
  };
  // The dialog's colour differs from the starting (1, 2, 3) by one, enough to tell acceptance from
  // cancelling. Each round opens its own palette because the previous one was closed.
  for (const Case& c : {Case{true, ui::RGB(1, 2, 4), 1}, Case{false, ui::RGB(1, 2, 3), 0}}) {
    SCOPED_TRACE(c.chosen);
    QWidget* palette = OpenPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), palette);
    QTest::mouseMove(palette, QPoint(175, 135));  // over the "more colours" button
    // The "more colours" button is a child window, and it could not receive the click while the
    // palette held the grab.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    driver_.ExpectColorDialog(ui::RGB(1, 2, 4), c.chosen);
    QTest::mouseClick(page_.button.Palette()->MoreButton()->Impl()->widget, Qt::LeftButton, Qt::NoModifier,
                      QPoint(8, 8));
    driver_.Flush();
    EXPECT_FALSE(page_.button.IsPaletteOpen());
    EXPECT_EQ(page_.button.GetColor(), static_cast<int32_t>(c.color_after));
    EXPECT_EQ(page_.commands.size(), c.commands);
  }
}

// Remembers the colour the dialog starts from and cancels it.
class CStartColorHook : public ui::IUiModalHook {
 public:
  // The colour dialog is the one call this test looks at, so the other hook methods return neutral
  // values.
  int MessageBox(ui::CUiWindow*, const char*, const char*, uint32_t) override { return 0; }
  int RunModal(ui::CUiDialog&) override { return 0; }
  bool ChooseColor(ui::CUiWindow*, ui::COLORREF* color) override {
    start = *color;
    return false;
  }
  bool ReadScreenPixel(int, int, ui::COLORREF*) override { return false; }
  // Starts away from black, so the test fails if the dialog is never asked.
  ui::COLORREF start = ui::RGB(9, 9, 9);
};

TEST_F(ColorPaletteButtonTest, ColourDialogStartsBlack) {
  ASSERT_NE(OpenPalette(), nullptr);
  CStartColorHook hook;
  ui::IUiModalHook* previous = ui::UiSetModalHook(&hook);
  page_.button.ChooseMoreColors();
  // The hook is a local object and must be uninstalled before it goes out of scope. Doing so ahead
  // of the checks also keeps later code off it.
  ui::UiSetModalHook(previous);
  EXPECT_FALSE(page_.button.IsPaletteOpen());
  EXPECT_EQ(hook.start, ui::RGB(0, 0, 0));
}

TEST_F(ColorPaletteButtonTest, OnlyOnePaletteIsOpenInTheProcess) {
  CColorPaletteButton other;
  // Created directly on the page, without a form entry, to give the process a second button.
  ASSERT_TRUE(other.CreateFromItem(&page_, {1073, ui::UiItemKind::kButton, "", {100, 8, 160, 32}}));
  ASSERT_NE(OpenPalette(), nullptr);
  // The refusal is silent: the call returns without opening and leaves the first palette alone.
  other.OpenPalette({110, 10});
  EXPECT_FALSE(other.IsPaletteOpen());
  page_.button.ClosePalette();
  other.OpenPalette({110, 10});
  EXPECT_TRUE(other.IsPaletteOpen());
  other.ClosePalette();
}

TEST_F(ColorPaletteButtonTest, DeactivationTakesTheColourOnlyAfterAMove) {
  QWidget* palette = OpenPalette();
  ASSERT_NE(palette, nullptr);
  QEvent deactivate(QEvent::WindowDeactivate);
  // sendEvent delivers at once, but the palette's answer is posted, so the flush below is what
  // lets the button act on it.
  QCoreApplication::sendEvent(palette, &deactivate);
  driver_.Flush();
  ASSERT_TRUE(page_.button.IsPaletteOpen());
  // The same deactivation now follows a move over a cell, and this is the single difference from
  // the first attempt.
  QTest::mouseMove(palette, QPoint(135, 65));  // cell 127
  QCoreApplication::sendEvent(palette, &deactivate);
  driver_.Flush();
  EXPECT_FALSE(page_.button.IsPaletteOpen());
  EXPECT_EQ(page_.button.GetColor(), static_cast<int32_t>(ui::RGB(255, 0, 0)));
  EXPECT_EQ(page_.commands.size(), 1u);
}

TEST_F(ColorPaletteButtonTest, PipetteWhileOpenArrowOverTheStripAndWhenClosed) {
  ASSERT_NE(page_.button.Pipette(), nullptr);  // the test screen's cursor is 16..99 pixels
  QWidget* palette = OpenPalette();
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->cursor().shape(), Qt::BitmapCursor);
  // The hot spot is the bottom-left pixel of a cursor 16 pixels high, counted from 0.
  EXPECT_EQ(palette->cursor().hotSpot(), QPoint(0, 15));
  QTest::mouseMove(palette, QPoint(60, 135));  // the strip
  EXPECT_EQ(palette->cursor().shape(), Qt::ArrowCursor);
  QTest::mouseMove(palette, QPoint(135, 65));
  EXPECT_EQ(palette->cursor().shape(), Qt::BitmapCursor);
  page_.button.ClosePalette();
  EXPECT_EQ(page_.button.Impl()->widget->cursor().shape(), Qt::ArrowCursor);
}

// The 10 x 10 square of a cell and the strip, in the palette's pixels.
ui::UiRect CellSquare(int index) {
  // Index 127 is column 13, row 6, giving (131, 61)-(141, 71): the 9 x 9 cell together with the
  // grid line to its right and below.
  const int x = index % 19 * 10 + 1, y = index / 19 * 10 + 1;
  return {x, y, x + 10, y + 10};
}
const ui::UiRect kStrip{1, 121, 190, 149};

TEST_F(ColorPaletteButtonTest, AMoveInvalidatesOnlyTheChangedCellsAndTheStrip) {
  QWidget* palette = OpenPalette();
  ASSERT_NE(palette, nullptr);
  const CColorPaletteWindow& window = *page_.button.Palette();
  ui::CUiInvalidateLog log;
  int previous = -1;
  // A fixed seed makes the walk the same on every run, so a failing move number can be reproduced.
  // The unsigned arithmetic wraps by definition.
  unsigned seed = 12345;
  for (int move = 0; move < 10000; ++move) {
    seed = seed * 1103515245u + 12345u;
    // The shift drops the low bits, which vary least in such a generator, and leaves 24 bits, so
    // the cast cannot turn negative.
    const int index = static_cast<int>(seed >> 8) % 228;
    log.Clear();
    // Four pixels in from the corner is the centre of the 9 x 9 cell, clear of the grid lines.
    QTest::mouseMove(palette, QPoint(CellSquare(index).left + 4, CellSquare(index).top + 4));
    ASSERT_EQ(window.HotIndex(), index);
    std::vector<ui::UiRect> allowed = {CellSquare(index), kStrip};
    // The first move has no earlier cell to repaint.
    if (previous >= 0) allowed.push_back(CellSquare(previous));
    const std::vector<ui::UiRect> rects = log.Rects(window);
    ASSERT_LE(rects.size(), 3u) << move;
    for (const ui::UiRect& r : rects) {
      bool known = false;
      // All four edges must agree, so one larger rectangle enclosing both cells would fail even
      // though it covers the right pixels.
      for (const ui::UiRect& a : allowed)
        known = known || (r.left == a.left && r.top == a.top && r.right == a.right && r.bottom == a.bottom);
      ASSERT_TRUE(known) << move << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
    previous = index;
  }
}

}  // namespace
