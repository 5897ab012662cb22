// The standard look of controls drawn into a memory context.

#include <gtest/gtest.h>

#include "platform/ui/testing/ui_test_driver.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_form.h"
#include "platform/ui/ui_mem_dc.h"

namespace ui {
namespace {

// Draws controls into memory contexts with DefaultPaint and judges the pictures by counting
// pixels. NotWhite compares a picture with an untouched context of the same size. The checks run
// inside the handler given to ExpectDialog, while DoModal has the dialog open, and the final click
// on IDOK ends it.
constexpr int kDefaultPaintForm = 9471;

// Walks the size of `a`, so both contexts should have the same size.
int Differing(const CUiMemDC& a, const CUiMemDC& b) {
  int count = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) count += a.GetPixel(x, y) != b.GetPixel(x, y);
  return count;
}

int NotWhite(const CUiMemDC& dc) {
  CUiMemDC white(dc.Width(), dc.Height());
  return Differing(dc, white);
}

// A window of ours that would paint red if its OnPaint ran.
class RedWindow : public CUiWindow {
 protected:
  void OnPaint(CUiDC& dc) override { dc.FillSolidRect(GetClientRect(), RGB(255, 0, 0)); }
};

TEST(UiDefaultPaint, ControlsDrawTheirStandardLookIntoAnyContext) {
  UiForm form{kDefaultPaintForm, "默认", 160, 80};
  form.items = {
      {11, UiItemKind::kButton, "", {8, 8, 28, 28}, WS_VISIBLE | BS_AUTOCHECKBOX},
      {IDOK, UiItemKind::kButton, "确定", {40, 8, 120, 32}, WS_VISIBLE | BS_DEFPUSHBUTTON},
  };
  UiFormCatalog::Add(form);
  CUiTestDriver driver;
  CUiDialog dialog(kDefaultPaintForm, nullptr);
  driver.ExpectDialog(kDefaultPaintForm, [&](CUiDialog&) {
    auto* check = static_cast<CUiButton*>(dialog.GetDlgItem(11));
    CUiMemDC unchecked(20, 20), checked(20, 20), button(80, 24);
    check->DefaultPaint(unchecked);
    check->SetCheck(BST_CHECKED);
    check->DefaultPaint(checked);
    // The limits are loose lower bounds, here 20 of 400 pixels, so the test does not hang on the
    // exact drawing.
    EXPECT_GT(NotWhite(unchecked), 20);           // the box
    EXPECT_GT(Differing(unchecked, checked), 5);  // the tick
    dialog.GetDlgItem(IDOK)->DefaultPaint(button);
    EXPECT_GT(NotWhite(button), 100);

    RedWindow own;
    ASSERT_TRUE(own.Create(&dialog, 12, "", UiRect{0, 40, 20, 60}));
    CUiMemDC plain(20, 20);
    own.DefaultPaint(plain);
    // DefaultPaint gives a window of ours its background only; red in the middle would mean that
    // OnPaint had run.
    EXPECT_NE(plain.GetPixel(10, 10), RGB(255, 0, 0));
    // Destroyed while its parent dialog is still open, before the click ends it.
    own.DestroyWindow();
    driver.Click(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

}  // namespace
}  // namespace ui
