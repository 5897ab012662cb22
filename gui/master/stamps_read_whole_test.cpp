// The account and person pages show who made and last changed the chosen
// record and when. At the page's form size and at the page area of the
// smallest main window (600 x 450) those names and times read whole: the
// page scrolls where it is narrower than they need.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/master/dlg_mgr_acc_person.h"
#include "gui/master/dlg_mgr_accounting_account.h"
#include "gui/master/testing/master_page_fixture.h"
#include "ui/testing/ui_form_lint.h"

namespace master_test {
namespace {

constexpr int kCreator = 1125, kCreated = 1126, kModifier = 1128, kModified = 1130;

class StampsTest : public MasterPageTest {
 protected:
  void SetUp() override {
    MasterPageTest::SetUp();
    AddDlgMgrAccPerson();
    AddDlgMgrAccountingAccount();
    AddPerson("李四");
    AddAccount("银行卡", "李四", "银行卡", 5000);
  }
};

// Regression: at 600 x 450 the account page cut its creator and modifier
// to a single ".".
TEST_F(StampsTest, TheStampsOfAChosenRecordReadWholeAtTheFormSizeAndAtTheSmallest) {
  const struct {
    const char* page;
    std::function<ui::CUiDialog*()> open_and_choose;
  } kPages[] = {
      {"账户",
       [&]() -> ui::CUiDialog* {
         auto* page = OpenByKey<CDlgMgrAccountingAccount>(-86);
         return page != nullptr && SelectRowShowing(1020, page->List().FindColumnByField(1), "银行卡") ? page : nullptr;
       }},
      {"人员",
       [&]() -> ui::CUiDialog* {
         auto* page = OpenByKey<CDlgMgrAccPerson>(-85);
         return page != nullptr && SelectRowShowing(1192, page->List().FindColumnByField(0), "李四") ? page : nullptr;
       }},
  };
  for (const auto& p : kPages) {
    SCOPED_TRACE(p.page);
    ui::CUiDialog* page = p.open_and_choose();
    ASSERT_NE(page, nullptr);
    for (int id : {kCreator, kModifier}) EXPECT_EQ(driver_.Text(id), "张三") << id;  // the logged-in user
    for (int id : {kCreated, kModified}) EXPECT_EQ(driver_.Text(id).size(), 19u) << id;
    // The form's size, and the page area of a 600 x 450 main window.
    EXPECT_EQ(ui::UiFormLint::CheckLive(*page, 480, 392), Strings{});
    EXPECT_EQ(ui::UiFormLint::CheckLive(*page, 370, 390), Strings{});
  }
}

}  // namespace
}  // namespace master_test
