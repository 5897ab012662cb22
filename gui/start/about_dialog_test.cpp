// The About box: its caption, text and icon, and 确定 closing it.

#include "gui/start/about_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"

namespace {

constexpr int kIcon = 1000;
constexpr int kVersion = 1001;

class AboutDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { AddAboutDialog(); }
  ui::CUiTestDriver driver_;
};

// Pixels of the icon's place that are not the dialog's plain face.
int DrawnIconPixels(ui::CUiDialog& dialog, ui::CUiTestDriver& driver) {
  const QImage image = ui::CUiTestDriver::Grab(dialog);
  const ui::UiRect r = driver.Rect(kIcon);
  // The face colour is sampled from the grab itself, so the count depends on no fixed colour. The
  // point lies just below the middle of the icon's place, where the form has no item: the version
  // text starts further right, at 48, and the button at 152.
  const QRgb face = image.pixel(r.left + (r.right - r.left) / 2, r.bottom + 2);
  int count = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) count += image.pixel(x, y) != face;
  return count;
}

TEST_F(AboutDialogTest, ShowsNameVersionAndIconAndClosesOnOk) {
  std::string caption, text;
  int icon_pixels = 0;
  // The callback runs while DoModal below is showing the dialog, so it is registered first and
  // copies out what the later checks need.
  driver_.ExpectDialog(100, [&](ui::CUiDialog& dialog) {
    caption = dialog.GetWindowText();
    text = driver_.Text(kVersion);
    icon_pixels = DrawnIconPixels(dialog, driver_);
    driver_.Click(ui::IDOK);
  });
  CAboutDialog about(nullptr, ZEL_SOURCE_DIR "/runtime/files/pic/zel_client.png");
  EXPECT_EQ(about.DoModal(), ui::IDOK);
  EXPECT_EQ(caption, "关于 zel_client");
  EXPECT_EQ(text, "zel_client 1.0 版");
  EXPECT_GT(icon_pixels, 100);
  EXPECT_EQ(ui::UiFormLint::Check(100), std::vector<std::string>{});
}

TEST_F(AboutDialogTest, AMissingIconLeavesItsPlaceEmpty) {
  // No count can be -1, so the check for 0 at the end also proves that the callback ran.
  int icon_pixels = -1;
  driver_.ExpectDialog(100, [&](ui::CUiDialog& dialog) {
    icon_pixels = DrawnIconPixels(dialog, driver_);
    driver_.Click(ui::IDOK);
  });
  CAboutDialog about(nullptr, "./no/such/icon.png");
  EXPECT_EQ(about.DoModal(), ui::IDOK);
  EXPECT_EQ(icon_pixels, 0);
}

}  // namespace
