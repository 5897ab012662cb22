// The account-type pop-up on a logged-in set: 增加类别 adds the type (the
// blanks around it aside) and closes, Enter does nothing, a type the set
// refuses keeps it open without a box, an empty one keeps it open with a
// word.

#include "gui/master/dlg_pop_add_acc_type.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "gui/kit/client_system.h"
#include "gui/kit/dialog_factory.h"
#include "gui/testing/modal_run.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_keys.h"

namespace {

constexpr int kEditName = 1004;
constexpr int kBtnAdd = 1016;

class DlgPopAddAccTypeTest : public zel_test::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    // A set made in this run writes its configuration only when it closes:
    // reopened, it takes a type at once.
    ASSERT_EQ(finace_->close_finace(), 0);
    ASSERT_EQ(finace_->open_finace("S"), 0);
    user_ = static_cast<CZELUser*>(finace_->get_zel_user());
    ASSERT_NE(user_, nullptr);
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    g_system = system_.Get();
    AddDlgPopAddAccType();
  }
  void TearDown() override {
    g_system = nullptr;
    UserTest::TearDown();
  }

  int Run(const std::function<void()>& drive) {
    CDlgPopAddAccType dialog(nullptr);
    dialog_ = &dialog;
    const int result = gui_test::RunModalDriven(driver_, dialog, drive);
    dialog_ = nullptr;
    return result;
  }

  int CountOf(const std::string& type) {
    std::vector<std::string> types;
    finace_->get_acc_type(&types);
    return static_cast<int>(std::count(types.begin(), types.end(), type));
  }

  ui::CUiTestDriver driver_;
  CDlgPopAddAccType* dialog_ = nullptr;
};

TEST_F(DlgPopAddAccTypeTest, TheButtonAddsTheTypeAndCloses) {
  EXPECT_EQ(Run([&] {
              driver_.TypeText(kEditName, u8"信用卡");
              driver_.Click(kBtnAdd);
            }),
            ui::IDOK);
  EXPECT_EQ(CountOf("信用卡"), 1);
  EXPECT_TRUE(driver_.BoxTexts().empty());
}

TEST_F(DlgPopAddAccTypeTest, EnterDoesNothingAndARefusedTypeKeepsItOpenWithoutABox) {
  ASSERT_EQ(finace_->add_acc_type("信用卡"), 1);
  bool open_after_enter = false, open_after_refusal = false;
  EXPECT_EQ(Run([&] {
              driver_.TypeText(kEditName, u8"网银");
              driver_.KeyClick(kEditName, ui::VK_RETURN);
              open_after_enter = gui_test::StillOpen(driver_, *dialog_);
              driver_.KeyClick(kEditName, ui::VK_HOME);
              for (int i = 0; i < 2; ++i) driver_.KeyClick(kEditName, ui::VK_DELETE);
              driver_.TypeText(kEditName, u8"信用卡");
              driver_.Click(kBtnAdd);
              open_after_refusal = gui_test::StillOpen(driver_, *dialog_);
              driver_.KeyClick(kEditName, ui::VK_ESCAPE);
            }),
            ui::IDCANCEL);
  EXPECT_TRUE(open_after_enter);
  EXPECT_TRUE(open_after_refusal);
  EXPECT_EQ(CountOf("网银"), 0);
  EXPECT_EQ(CountOf("信用卡"), 1);
  EXPECT_TRUE(driver_.BoxTexts().empty());
}

// Regression: an empty type closed the pop-up with OK and was stored as "".
TEST_F(DlgPopAddAccTypeTest, AnEmptyOrBlankTypeAddsNothingAndSaysSo) {
  std::vector<std::string> before;
  finace_->get_acc_type(&before);
  for (const std::u8string typed : {u8"", u8"   ", u8"\u3000"}) {  // the last a full-width space
    SCOPED_TRACE(typed.size());
    bool open_after_add = false;
    EXPECT_EQ(Run([&] {
                if (!typed.empty()) driver_.TypeText(kEditName, typed);
                driver_.ExpectMessageBox("账户类别不能为空", ui::IDOK);
                driver_.Click(kBtnAdd);
                open_after_add = gui_test::StillOpen(driver_, *dialog_);
                driver_.KeyClick(kEditName, ui::VK_ESCAPE);
              }),
              ui::IDCANCEL);
    EXPECT_TRUE(open_after_add);
  }
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>(3, "账户类别不能为空"));
  std::vector<std::string> after;
  finace_->get_acc_type(&after);
  EXPECT_EQ(after, before);
}

// Regression: "信用卡 " was stored beside 信用卡, both reading 信用卡.
TEST_F(DlgPopAddAccTypeTest, ATypeIsWhatWasTypedWithoutTheBlanksAroundIt) {
  EXPECT_EQ(Run([&] {
              driver_.TypeText(kEditName, u8"信用卡 ");
              driver_.Click(kBtnAdd);
            }),
            ui::IDOK);
  bool open_after_add = false;
  EXPECT_EQ(Run([&] {
              driver_.TypeText(kEditName, u8" 信用卡");
              driver_.Click(kBtnAdd);
              open_after_add = gui_test::StillOpen(driver_, *dialog_);
              driver_.KeyClick(kEditName, ui::VK_ESCAPE);
            }),
            ui::IDCANCEL);
  EXPECT_TRUE(open_after_add);  // the set has that type already
  EXPECT_EQ(CountOf("信用卡"), 1);
  EXPECT_EQ(CountOf("信用卡 "), 0);
  EXPECT_EQ(CountOf(" 信用卡"), 0);
}

TEST_F(DlgPopAddAccTypeTest, TheFactoryMakesItUnderItsIdAndItsFormPassesTheLint) {
  std::unique_ptr<CDlgBase> made(NewDialogById(57));
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->GetDlgClassName(), "CDlgPopAddAccType");
  EXPECT_EQ(made->GetFormId(), 519);
  EXPECT_EQ(ui::UiFormLint::Check(519), std::vector<std::string>{});
}

}  // namespace
