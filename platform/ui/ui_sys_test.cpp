// System colours, metrics and the window under a point.

#include "platform/ui/ui_sys.h"

#include <gtest/gtest.h>

#include "platform/ui/testing/ui_test_driver.h"
#include "platform/ui/ui_dialog.h"
#include "platform/ui/ui_form.h"

namespace ui {
namespace {

// Checks the fixed colours and metrics, then the search for a window by screen point. The first
// test needs no window and also covers an alias and an unknown index. The second does its checks
// while DoModal has the form open, and its click on IDOK lets DoModal return.
TEST(UiSys, ColoursAndMetricsAreFixed) {
  EXPECT_EQ(UiSys::GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
  EXPECT_EQ(UiSys::GetSysColor(COLOR_3DFACE), UiSys::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(UiSys::GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
  EXPECT_EQ(UiSys::GetSysColor(999), RGB(0, 0, 0));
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
  driver.ExpectDialog(kForm, [&](CUiDialog&) {
    CUiWindow* ok = dialog.GetDlgItem(IDOK);
    // Converted from the button's own coordinates, so the test holds wherever the dialog is
    // placed.
    UiPoint inside = ok->ClientToScreen(UiPoint{5, 5});
    // The dialog lies under this point too, so getting the button shows that the innermost window
    // wins.
    EXPECT_EQ(UiSys::WindowFromPoint(inside), ok);
    EXPECT_EQ(UiSys::WindowFromPoint(UiPoint{-50, -50}), nullptr);
    driver.Click(IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
}

}  // namespace
}  // namespace ui
