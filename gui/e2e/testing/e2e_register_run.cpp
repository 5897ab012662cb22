// A run of the client from an empty set folder in which the user registers
// a set of their own, instead of trying the demo, and records its first bill
// on 记支出 as the form offers it: no person or account is chosen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/e2e/testing/e2e_run_data.h"
#include "gui/e2e/testing/e2e_session.h"
#include "gui/kit/client_system.h"
#include "gui/shell/main_frame.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "tables/bill_file/tb_bill_record.h"

namespace gui_e2e {

namespace {

constexpr int kTryDemoForm = 523, kRegisterButton = 1282;
constexpr int kRegisterForm = 130, kRegisterSet = 1045, kRegisterName = 1004, kRegisterLogin = 1000;
constexpr int kRegisterPassword = 1001, kRegisterConfirm = 1003, kRegisterCreate = 1010;
constexpr int kComboPerson = 1033, kComboAccount = 1034, kEditMoney = 1038, kBtnAdd = 1016, kBillList = 1041;
constexpr int kLoginForm = 132, kLoginSet = 1045, kLoginUser = 1000, kLoginPassword = 1001, kLoginButton = 1013;

}  // namespace

void ExpectRegisterRunStart(Session& session) {
  ui::CUiTestDriver& d = session.driver();
  d.ExpectDialog(kTryDemoForm, [&session, &d](ui::CUiDialog&) {
    d.ExpectDialog(kRegisterForm, [&session, &d](ui::CUiDialog& form) {
      d.SetTarget(&form);
      // The set's field takes no more than the list of sets keeps.
      EXPECT_TRUE(d.TypeText(kRegisterSet, kRegisterTypedSetName));
      EXPECT_EQ(d.Text(kRegisterSet), kRegisterSetName);
      d.Find(kRegisterName)->SetWindowText(kRegisterUserName);
      EXPECT_TRUE(d.TypeText(kRegisterLogin, u8"lisi"));
      EXPECT_TRUE(d.TypeText(kRegisterPassword, kRegisterPasswordKeys));
      EXPECT_TRUE(d.TypeText(kRegisterConfirm, kRegisterPasswordKeys));
      session.Snap("21-register", form);
      EXPECT_TRUE(d.Click(kRegisterCreate));
    });
    EXPECT_TRUE(d.Click(kRegisterButton));
  });
}

// The start after the registration: the login window offers the new set
// and its user; the password typed again enters it.
void ExpectRegisteredRunStart(Session& session) {
  ui::CUiTestDriver& d = session.driver();
  d.ExpectDialog(kLoginForm, [&session, &d](ui::CUiDialog& login) {
    d.SetTarget(&login);
    EXPECT_EQ(d.Text(kLoginSet), kRegisterSetName);
    EXPECT_EQ(d.Text(kLoginUser), "lisi");
    EXPECT_TRUE(d.TypeText(kLoginPassword, kRegisterPasswordKeys));
    session.Snap("23-registered-login", login);
    EXPECT_TRUE(d.Click(kLoginButton));
  });
}

void RegisteredRunSteps(Session& session) {
  ui::CUiTestDriver& d = session.driver();
  ASSERT_NE(g_curUser, nullptr);
  const FinaceFile* set = g_system->get_zel_finace()->get_cur_finace();
  ASSERT_NE(set, nullptr);
  EXPECT_STREQ(set->name, kRegisterSetName);
  EXPECT_EQ(g_curUser->get_ptr_bill_record()->Count(), 1);
  ASSERT_TRUE(session.ClickNav(kNavExpense));
  ASSERT_NE(session.PageWith(1, kEditMoney), nullptr);
  EXPECT_EQ(RowsWith(d, kBillList, "8.50", CellMatch::kWhole), 1);
  session.Snap("24-registered-set", *session.frame);
}

void RegisterRunSteps(Session& session) {
  ui::CUiTestDriver& d = session.driver();
  ASSERT_NE(g_curUser, nullptr);
  ASSERT_TRUE(session.ClickNav(kNavExpense));
  ASSERT_NE(session.PageWith(1, kEditMoney), nullptr);
  // The set's only person is named after its user.
  EXPECT_EQ(d.Text(kComboPerson), kRegisterUserName);
  EXPECT_FALSE(d.Text(kComboAccount).empty());
  d.Find(kEditMoney)->SetWindowText("8.50");
  EXPECT_TRUE(d.Click(kBtnAdd));
  d.Flush();
  EXPECT_EQ(d.BoxTexts(), std::vector<std::string>{});
  EXPECT_EQ(g_curUser->get_ptr_bill_record()->Count(), 1);
  EXPECT_EQ(RowsWith(d, kBillList, "8.50", CellMatch::kWhole), 1);
  session.Snap("22-first-bill", *session.frame);
}

}  // namespace gui_e2e
