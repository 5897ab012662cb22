// The accounting navigation panel on a fresh set: posted keys open their
// tabs in the group "nav_accounting" once the message loop runs.

#include "gui/nav/dlg_nav_accounting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/kit/dialog_factory.h"
#include "gui/nav/testing/nav_accounting_fixture.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"

namespace {

using gui_nav_test::NavAccountingTest;

TEST_F(NavAccountingTest, PostedKeysOpenTheirTabsInTabOrder) {
  Post(kNavFunctions);  // before login: the tree is empty
  EXPECT_EQ(Tabs(), "");
  LogIn();
  ASSERT_GT(keys_.GetCount(), 0);
  AccountingAccount account{};
  std::snprintf(account.name, sizeof(account.name), "%s", "银行");
  ASSERT_EQ(user_->add_accounting_ac(&account), 0);

  Post(-84);
  Post(-86);
  Post(5, account.id);
  Post(5, account.id);
  Post(-87);
  EXPECT_EQ(Tabs(), "功能导航,账户管理,收入类别,账户-银行,|功能导航");

  Post(-98);  // a group root opens nothing
  EXPECT_EQ(Tabs(), "功能导航,账户管理,收入类别,账户-银行,|功能导航");

  PostNavAction(-86, 0);  // replaced before the timer fires
  PostNavAction(-84, 0);
  ASSERT_TRUE(driver_.Flush());
  EXPECT_EQ(Tabs(), "功能导航,账户管理,收入类别,账户-银行,|收入类别");
}

// Regression: two accounts whose titles agree in their first 31 bytes shared
// one tab, which kept the first account's id.
TEST_F(NavAccountingTest, EntitiesWithTheSameCutTitleGetATabEach) {
  LogIn();
  auto add = [&](const char* name) {
    AccountingAccount account{};
    std::snprintf(account.name, sizeof(account.name), "%s", name);
    EXPECT_EQ(user_->add_accounting_ac(&account), 0);
    return account.id;
  };
  const int32_t first = add("一二三四五六七八九十甲乙丙丁");
  const int32_t second = add("一二三四五六七八九十甲乙丙戊");
  Post(5, first);
  Post(5, second);
  Post(5, first);
  auto* groups = static_cast<VEC_PanelGroup*>(pool().GetData(MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup"));
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->vec_pane_group.size(), 1u);
  const PanelGroup& group = groups->vec_pane_group[0];
  ASSERT_EQ(group.vec_tab.size(), 2u);
  EXPECT_EQ(group.vec_tab[0].assign_et_id, first);
  EXPECT_EQ(group.vec_tab[1].assign_et_id, second);
  EXPECT_STREQ(group.vec_tab[0].caption, group.vec_tab[1].caption);  // both cut to the same text
  EXPECT_STREQ(group.hot_tab, group.vec_tab[0].name);
}

TEST_F(NavAccountingTest, BookingKeysShareOneTabAndSetTheEntryType) {
  LogIn();
  Post(kNavIncome);
  Post(kNavExpense);
  EXPECT_EQ(Tabs(), "记账,|记账");
  auto* view = static_cast<View_MgrBillRecord*>(pool().GetData(MdClassOf<View_MgrBillRecord>(), "View_MgrBillRecord"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->br.type, 1);
  Post(kNavIncome);
  EXPECT_EQ(view->br.type, 0);
}

}  // namespace

#include "gui/nav/dlg_bar_nav.h"

namespace {

TEST_F(NavAccountingTest, TheBarKeepsThePanelOnItsWholeArea) {
  AddDlgBarNav();
  frame_.ShowWindow(ui::SW_SHOW);  // a hidden window gets no resize
  std::unique_ptr<CDlgBase> bar(CreateDialogById(53, &frame_));
  auto* nav = dynamic_cast<CDlgBarNav*>(bar.get());
  ASSERT_NE(nav, nullptr);
  ASSERT_NE(nav->accounting(), nullptr);
  bar->MoveWindow(ui::UiRect{0, 0, 240, 500});
  driver_.Flush();
  EXPECT_EQ(nav->accounting()->GetWindowRect().Width(), bar->GetClientRect().Width());
  EXPECT_EQ(nav->accounting()->GetWindowRect().Height(), bar->GetClientRect().Height());
  bar->DestroyWindow();
}

}  // namespace

#include "tables/master/tb_accounting_account.h"
#include "ui/lists/ui_tree_view.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kTree = 1069;
constexpr int kTransferStandInForm = 9472;

// Stands in for the transfer dialog (58).
class CTransferStandIn : public CDlgBase {
 public:
  CTransferStandIn() : CDlgBase(kTransferStandInForm, nullptr) {}
  const char* GetDlgClassName() const override { return "CTransferStandIn"; }
  int GetDlgId() const override { return 58; }
};

class NavTreeClickTest : public NavAccountingTest {
 protected:
  void SetUp() override {
    NavAccountingTest::SetUp();
    ui::UiFormCatalog::Add(ui::UiForm(kTransferStandInForm, "", 200, 100));
    RegisterDialogFactory(58, [] { return new CTransferStandIn(); });
    frame_.ShowWindow(ui::SW_SHOW);
    panel_->ShowWindow(ui::SW_SHOW);
    LogIn();
  }
  void Click(int32_t kind, int32_t id = 0) {
    const TreeItemKey* key = keys_.FindItem(kind, id);
    ASSERT_NE(key, nullptr) << kind;
    ASSERT_TRUE(driver_.ClickTreeItem(kTree, key->item, ui::TVHT_ONITEMLABEL));
  }
  // The transfer dialog must run once, now.
  void ExpectTransfer() {
    driver_.ExpectDialog(kTransferStandInForm, [](ui::CUiDialog& dialog) { dialog.EndDialog(ui::IDOK); });
  }
};

TEST_F(NavTreeClickTest, ClickedItemsOpenTheirPagesAndTheTransferKeyRunsItsDialog) {
  // The records come with the login: the panel's lists fetch nothing.
  const TB_AccountingAccount* cash = user_->get_ptr_accounting_ac()->FindByName("现金账户");
  ASSERT_NE(cash, nullptr);
  EXPECT_NE(keys_.FindItem(kNavAccount, cash->id), nullptr);
  AccountingAccount account{};
  std::snprintf(account.name, sizeof(account.name), "%s", "银行");
  ASSERT_EQ(user_->add_accounting_ac(&account), 0);
  Click(kNavManageAccounts);
  Click(kNavAccount, account.id);
  EXPECT_EQ(Tabs(), "账户管理,账户-银行,|账户-银行");
  EXPECT_EQ(driver_.TreeSelection(kTree), keys_.FindItem(kNavAccount, account.id)->item);

  // Roots open nothing, "记账" has no key.
  Click(kNavAccountsRoot);
  const ui::HTREEITEM booking = panel_->tree().GetParentItem(keys_.FindItem(kNavIncome, 0)->item);
  ASSERT_TRUE(driver_.ClickTreeItem(kTree, booking, ui::TVHT_ONITEMLABEL));
  EXPECT_EQ(Tabs(), "账户管理,账户-银行,|账户-银行");

  ExpectTransfer();
  Click(kNavTransfer);
  ExpectTransfer();
  Post(kNavTransfer);
  EXPECT_EQ(Tabs(), "账户管理,账户-银行,|账户-银行");  // the transfer opens no tab

  // A click below the last item clears the selection.
  const ui::UiRect area = panel_->tree().GetClientRect();
  ASSERT_TRUE(driver_.Press(kTree, ui::UiPoint{area.Width() / 2, area.bottom - 4}));
  ASSERT_TRUE(driver_.Release(kTree, ui::UiPoint{area.Width() / 2, area.bottom - 4}));
  EXPECT_EQ(driver_.TreeSelection(kTree), 0u);
}

}  // namespace
