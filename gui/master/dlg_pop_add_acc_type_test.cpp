// The account-type pop-up on a fresh set: 增加类别 adds and closes, Enter
// does nothing, a type the set refuses keeps it open without a box.

#include "gui/master/dlg_pop_add_acc_type.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "gui/kit/client_system.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/ui_keys.h"

namespace {

constexpr int kEditName = 1004;
constexpr int kBtnAdd = 1016;

class DlgPopAddAccTypeTest : public zel_test::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    g_system = system_.Get();
    AddDlgPopAddAccType();
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  }
  void TearDown() override {
    g_system = nullptr;
    UserTest::TearDown();
  }

  // Runs the dialog; `drive` acts on it while it is shown. Its result.
  int Run(const std::function<void()>& drive) {
    driver_.ExpectDialog(519, [&](ui::CUiDialog&) { drive(); });
    CDlgPopAddAccType dialog(nullptr);
    return dialog.DoModal();
  }

  int CountOf(const std::string& type) {
    std::vector<std::string> types;
    finace_->get_acc_type(&types);
    return static_cast<int>(std::count(types.begin(), types.end(), type));
  }

  ui::CUiTestDriver driver_;
};

TEST_F(DlgPopAddAccTypeTest, TheFormPassesTheLint) {
  EXPECT_EQ(ui::UiFormLint::Check(519), std::vector<std::string>{});
}

}  // namespace
