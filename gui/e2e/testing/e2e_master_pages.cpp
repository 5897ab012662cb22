// On 账户管理: an account chosen, a new one typed over it and added, then
// renamed with 修改 and deleted with 删除. Both act on the new account; the
// chosen one stays as stored.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "biz_fa_src/user/object/zel_user.h"
#include "gui/e2e/testing/e2e_session.h"
#include "gui/shell/main_frame.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "tables/master/tb_accounting_account.h"

namespace gui_e2e {

namespace {

constexpr int kAccountPage = 10, kAccountList = 1020, kName = 1004, kMoney = 1018;
constexpr int kAdd = 1016, kModify = 1012, kDelete = 1011;

// Covers the whole record, so a change to any field of an account shows up, not only one to its
// name or money.
std::string BytesOf(const TB_AccountingAccount& account) {
  return std::string(reinterpret_cast<const char*>(&account), sizeof account);
}

}  // namespace

void AddThenModifyAnAccount(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  ASSERT_NE(g_curUser, nullptr);
  CTBAccountingAccount* accounts = g_curUser->get_ptr_accounting_ac();
  std::vector<TB_AccountingAccount> all;
  accounts->GetAll(all);
  ASSERT_FALSE(all.empty());
  // A copy taken before any edit; both byte comparisons below measure the stored account against
  // it.
  const TB_AccountingAccount chosen = all.front();
  ASSERT_TRUE(s.ClickNav(kNavManageAccounts));
  ASSERT_NE(s.PageWith(kAccountPage, kAccountList), nullptr);
  const int row = FirstRowWith(d, kAccountList, chosen.name);
  ASSERT_GE(row, 0) << chosen.name;
  ASSERT_TRUE(d.SelectRows(kAccountList, {row}));
  d.Flush();
  ASSERT_EQ(d.Text(kName), chosen.name);
  // Counted before the add, so a box raised by any of the three buttons shows in the check at the
  // end.
  const size_t boxes = d.BoxTexts().size();

  // The chosen account's row is still selected here, so the add starts from a form that was filled
  // from another account.
  d.Find(kName)->SetWindowText("支付宝");
  d.Find(kMoney)->SetWindowText("0");
  EXPECT_TRUE(d.Click(kAdd));
  d.Flush();
  const int32_t added = accounts->GetIdByName("支付宝");
  ASSERT_GT(added, 0);
  // The selection has to move to the new row by itself: the test selects nothing more before it
  // presses modify and delete.
  EXPECT_EQ(d.SelectedRows(kAccountList), std::vector<int>{FirstRowWith(d, kAccountList, "支付宝")});
  EXPECT_TRUE(d.Enabled(kModify));

  d.Find(kName)->SetWindowText("支付宝钱包");
  EXPECT_TRUE(d.Click(kModify));
  d.Flush();
  ASSERT_NE(accounts->FindById(chosen.id), nullptr);
  EXPECT_EQ(BytesOf(*accounts->FindById(chosen.id)), BytesOf(chosen));
  // The same id under the new name, and 0 for the old one, means the record was renamed in place
  // and not added a second time.
  EXPECT_EQ(accounts->GetIdByName("支付宝钱包"), added);
  EXPECT_EQ(accounts->GetIdByName("支付宝"), 0);
  EXPECT_GE(FirstRowWith(d, kAccountList, "支付宝钱包"), 0);
  s.Snap("10g-account-add-then-modify", *s.frame);

  // Set up before the click that raises the question.
  d.ExpectMessageBox("你是否确定要删除选定的 1 条记录?", ui::IDOK);
  EXPECT_TRUE(d.Click(kDelete));
  d.Flush();
  EXPECT_EQ(accounts->FindById(added), nullptr);
  ASSERT_NE(accounts->FindById(chosen.id), nullptr);
  EXPECT_EQ(BytesOf(*accounts->FindById(chosen.id)), BytesOf(chosen));
  EXPECT_EQ(d.BoxTexts().size(), boxes + 1);  // the delete's question only
}

}  // namespace gui_e2e
