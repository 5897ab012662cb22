// The live-update window: an empty frame that OK and Cancel close.

#include "gui/update/dlg_live_update.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"

namespace {

// Tries each button in both modes: a modal run returns the id of the button, a modeless window is
// hidden.
TEST(DlgLiveUpdateTest, OkAndCancelCloseIt) {
  AddDlgLiveUpdate();
  ui::CUiTestDriver driver;
  for (int button : {ui::IDOK, ui::IDCANCEL}) {
    SCOPED_TRACE(button);
    CDlgLiveUpdate modal(nullptr);
    // Set up before DoModal, which does not return until the click made in here has closed the
    // dialog.
    driver.ExpectDialog(168, [&](ui::CUiDialog&) { EXPECT_TRUE(driver.Click(button)); });
    EXPECT_EQ(modal.DoModal(), button);

    CDlgLiveUpdate modeless(nullptr);
    ASSERT_TRUE(modeless.Create(nullptr));
    modeless.ShowWindow(ui::SW_SHOW);
    driver.SetTarget(&modeless);
    EXPECT_TRUE(driver.Click(button));
    EXPECT_FALSE(modeless.IsWindowVisible());
  }
  // An empty list means that the check found nothing.
  EXPECT_EQ(ui::UiFormLint::Check(168), std::vector<std::string>{});
}

}  // namespace
