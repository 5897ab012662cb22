// System colours, metrics and the window under a point.

#include "ui/windows/ui_sys.h"

#include <gtest/gtest.h>

#include <QBitmap>
#include <QImage>
#include <vector>

#include "ui/dialogs/ui_dialog.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_form.h"
#include "ui/windows/ui_internal.h"

namespace ui {
namespace {

TEST(UiSys, ColoursAndMetricsAreFixed) {
  EXPECT_EQ(UiSys::GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
  EXPECT_EQ(UiSys::GetSysColor(COLOR_3DFACE), UiSys::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(UiSys::GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  // No COLOR_* value is 999, so this takes the default branch.
  EXPECT_EQ(UiSys::GetSysColor(999), RGB(0, 0, 0));
  // The exact sizes hold only where the primary screen is 1280 by 800; unlike the colours, they
  // come from the running platform.
  EXPECT_EQ(UiSys::GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(UiSys::GetSystemMetrics(SM_CYSCREEN), 800);
  EXPECT_EQ(UiSys::GetSystemMetrics(SM_CXCURSOR), 32);
  EXPECT_GT(UiSys::GetSystemMetrics(SM_CXVSCROLL), 8);
  EXPECT_EQ(UiSys::GetSystemMetrics(SM_CXVSCROLL), UiSys::GetSystemMetrics(SM_CYHSCROLL));
}

TEST(UiSys, WindowFromPointFindsTheControlUnderIt) {
  constexpr int kForm = 9472;
  UiForm form{kForm, "点", 160, 80};
  form.items = {{IDOK, UiItemKind::kButton, "确定", {40, 8, 120, 32}, WS_VISIBLE | BS_DEFPUSHBUTTON}};
  UiFormCatalog::Add(form);
  CUiTestDriver driver;
  CUiDialog dialog(kForm, nullptr);
  // The handler has to be registered before DoModal, which does not return until the dialog ends;
  // the click on OK inside it is what ends the loop.
  driver.ExpectDialog(kForm, [&](CUiDialog&) {
    CUiWindow* ok = dialog.GetDlgItem(IDOK);
    // The point goes through screen coordinates because WindowFromPoint knows nothing of the
    // dialog's own origin.
    UiPoint inside = ok->ClientToScreen(UiPoint{5, 5});
    EXPECT_EQ(UiSys::WindowFromPoint(inside), ok);
    EXPECT_EQ(UiSys::WindowFromPoint(UiPoint{-50, -50}), nullptr);
    driver.Click(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST(UiSys, SystemCursorsAreLoadedOnceAndUnknownIdsGiveNone) {
  const CUiCursor* hand = UiSys::LoadCursor(IDC_HAND);
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->Id(), IDC_HAND);
  // Comparing the pointers, not the ids, shows that a second load gives the same object.
  EXPECT_EQ(UiSys::LoadCursor(IDC_HAND), hand);
  EXPECT_EQ(hand->Impl()->cursor.shape(), Qt::PointingHandCursor);
  EXPECT_EQ(UiSys::LoadCursor(IDC_ARROW)->Impl()->cursor.shape(), Qt::ArrowCursor);
  EXPECT_EQ(UiSys::LoadCursor(12345), nullptr);
}

// True when the bit at (x, y) is set: QBitmap shows set bits as black and clear ones as white.
bool Set(const QBitmap& bitmap, int x, int y) { return bitmap.toImage().pixelColor(x, y) == QColor(Qt::black); }

TEST(UiSys, MonoCursorsTakeWin32BitPlanes) {
  // Rows of 32 pixels are 4 bytes. Row 0: black, white, clear, inverted;
  // the rest is clear. Pixel (31, 31) is white.
  std::vector<uint8_t> and_plane(4 * 32, 0xFF), xor_plane(4 * 32, 0x00);
  // 0x3F is 0011 1111, so the AND bits of the two leftmost pixels are 0.
  and_plane[0] = 0x3F;  // pixels 0 and 1 opaque
  // 0x50 is 0101 0000. With the AND bits above, pixels 0 to 3 get the AND/XOR pairs 0/0, 0/1, 1/0
  // and 1/1, one of each kind.
  xor_plane[0] = 0x50;  // pixels 1 and 3 set
  // Row 31 starts at byte 124, and its last byte, 127, holds pixel 31 in the lowest bit. AND 0
  // with XOR 1 makes that pixel white, which checks the far end of both planes.
  and_plane[4 * 31 + 3] = 0xFE;
  xor_plane[4 * 31 + 3] = 0x01;
  std::unique_ptr<CUiCursor> cursor = UiSys::CreateMonoCursor(0, 15, 32, 32, and_plane.data(), xor_plane.data());
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->Id(), 0);
  const QCursor& made = cursor->Impl()->cursor;
  EXPECT_EQ(made.hotSpot(), QPoint(0, 15));
  QBitmap bitmap = made.bitmap();
  QBitmap mask = made.mask();
  ASSERT_EQ(bitmap.size(), QSize(32, 32));
  // The toolkit's pairs: black (1, 1), white (0, 1), clear (0, 0), inverted (1, 0).
  const bool want[][2] = {{true, true}, {false, true}, {false, false}, {true, false}};
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(Set(bitmap, x, 0), want[x][0]) << x;
    EXPECT_EQ(Set(mask, x, 0), want[x][1]) << x;
  }
  EXPECT_FALSE(Set(mask, 10, 10));
  EXPECT_TRUE(Set(mask, 31, 31));
  EXPECT_FALSE(Set(bitmap, 31, 31));
  // A width of 0 lies just below the accepted range.
  EXPECT_EQ(UiSys::CreateMonoCursor(0, 0, 0, 32, and_plane.data(), xor_plane.data()), nullptr);

  CUiTestDriver driver;
  CUiWindow window;
  ASSERT_TRUE(window.Create(nullptr, 0, "", UiRect{0, 0, 60, 40}));
  CUiWindow child;
  ASSERT_TRUE(child.Create(&window, 7, "", UiRect{0, 0, 30, 30}));
  driver.SetTarget(&window);
  // The cursor is declared before the windows, so it is destroyed after them and outlives its use
  // by the child.
  child.SetCursor(cursor.get());
  // A made cursor has id 0, so the hot spot on the next line is what tells it from other cursors.
  EXPECT_EQ(driver.Cursor(7), 0);
  EXPECT_EQ(child.Impl()->widget->cursor().hotSpot(), QPoint(0, 15));
  child.SetCursor(UiSys::LoadCursor(IDC_HAND));
  EXPECT_EQ(driver.Cursor(7), IDC_HAND);
  // Null takes the set cursor away, and the arrow shows again.
  child.SetCursor(static_cast<const CUiCursor*>(nullptr));
  EXPECT_EQ(driver.Cursor(7), IDC_ARROW);
}

}  // namespace
}  // namespace ui
