// The company form: registered under its id, its controls there, and its
// only button doing nothing.

#include "gui/admin/dlg_mgr_company.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/kit/dialog_factory.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"

namespace {

TEST(DlgMgrCompany, IsRegisteredAndItsButtonDoesNothing) {
  AddDlgMgrCompany();
  ASSERT_TRUE(IsDialogRegistered(14));
  // The factory hands out a bare pointer made with new, so the test takes ownership of it here.
  std::unique_ptr<CDlgBase> page(NewDialogById(14));
  ASSERT_NE(page, nullptr);
  EXPECT_STREQ(page->GetDlgClassName(), "CDlgMgrCompany");
  ASSERT_TRUE(page->Create(nullptr));
  ui::CUiTestDriver driver;
  driver.SetTarget(page.get());
  for (int id : {1004, 1078, 1079, 1080, 1002, 1082, 1005, 1081, 1083, 1084, 1085, 1070, 1012}) {
    EXPECT_NE(driver.Find(id), nullptr) << id;
  }
  // OK is part of the form but lacks WS_VISIBLE.
  EXPECT_FALSE(driver.Visible(ui::IDOK));
  ASSERT_TRUE(driver.Click(1012));
  // An empty list means the click opened no message box.
  EXPECT_EQ(driver.BoxTexts(), std::vector<std::string>{});
  EXPECT_TRUE(page->IsWindowVisible());
  EXPECT_EQ(ui::UiFormLint::Check(140), std::vector<std::string>{});
  // 370 by 390 is two more each way than the form's own 368 by 388.
  EXPECT_EQ(ui::UiFormLint::Check(140, 370, 390), std::vector<std::string>{});
  page->DestroyWindow();
}

}  // namespace
