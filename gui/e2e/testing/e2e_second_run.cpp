// The second run of the client, in the folder the first run left: the
// login window enters the demo set (its journals are replayed) and the
// bill list shows the bills the first run recorded.

#include <gtest/gtest.h>

#include <string>

#include "biz_fa_src/user/object/zel_user.h"
#include "gui/e2e/testing/e2e_run_data.h"
#include "gui/e2e/testing/e2e_session.h"
#include "gui/kit/client_system.h"
#include "gui/shell/main_frame.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "tables/bill_file/tb_bill_record.h"
#include "ui/controls/ui_edit.h"

namespace gui_e2e {

namespace {

constexpr int kLoginForm = 132, kLoginSet = 1045, kLoginUser = 1000, kLoginPassword = 1001, kLoginButton = 1013;
constexpr int kEditMoney = 1038, kBillList = 1041;

}  // namespace

void ExpectSecondRunStart(Session& session) {
  session.driver().ExpectDialog(kLoginForm, [&session](ui::CUiDialog& login) {
    ui::CUiTestDriver& d = session.driver();
    // The remembered login: the set and user filled in, the password edit
    // empty with its hint.
    EXPECT_EQ(d.Text(kLoginSet), kDemoSet);
    EXPECT_EQ(d.Text(kLoginUser), kDemoLogin);
    EXPECT_EQ(d.Text(kLoginPassword), "");
    auto* password = dynamic_cast<ui::CUiEdit*>(d.Find(kLoginPassword));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->GetCueBanner(), "已保存");
    session.Snap("11-login", login);
    EXPECT_TRUE(d.Click(kLoginButton));
  });
}

void SecondRunSteps(Session& session) {
  ui::CUiTestDriver& d = session.driver();
  ASSERT_NE(g_curUser, nullptr);
  EXPECT_EQ(g_curUser->get_ptr_bill_record()->Count(), kFirstRunBills);
  ASSERT_TRUE(session.ClickNav(kNavExpense));
  ASSERT_NE(session.PageWith(1, kEditMoney), nullptr);
  EXPECT_EQ(RowsWith(d, kBillList, kByHandMemo, CellMatch::kWhole), 2);
  ExpectTheEditStored();
  ExpectTheTypedYearStored();
  session.Snap("12-replayed", *session.frame);
  session.WriteBillList(kSecondRunList);
}

}  // namespace gui_e2e
