// The second run of the client, in the folder the first run left: the
// login window enters the demo set (its journals are replayed) and the
// bill list shows the bills the first run recorded.

#include <gtest/gtest.h>

#include <string>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/user/zel_user.h"
#include "gui/e2e/testing/e2e_run_data.h"
#include "gui/e2e/testing/e2e_session.h"
#include "gui/kit/client_system.h"
#include "gui/kit/dialog_factory.h"
#include "gui/shell/main_frame.h"
#include "gui/zel_gui_dis_func/nav_tree_display.h"

namespace gui_e2e {

namespace {

constexpr int kLoginForm = 132;
constexpr int kEditMoney = 1038, kBillList = 1041;

// Stands in for the login window's 登录 while that window is not yet in the
// client: the same business calls with the stand-in's password.
void LogInStandIn() {
  ASSERT_EQ(g_system->get_zel_finace()->open_finace(kDemoSet), 0);
  ASSERT_EQ(g_curUser->login(kDemoSet, kDemoLogin, kStandInPassword), 0);
  ASSERT_EQ(g_curUser->open_bill_book(kDemoBook), 0);
}

int CountRowsWith(ui::CUiTestDriver& d, int list, const std::string& text) {
  int count = 0;
  for (int row = 0; !d.ListCell(list, row, 0).empty(); ++row) {
    for (int column = 0; column < 12; ++column) {
      if (d.ListCell(list, row, column) == text) {
        ++count;
        break;
      }
    }
  }
  return count;
}

}  // namespace

void ExpectSecondRunStart(Session& session) {
  session.driver().ExpectDialog(kLoginForm, [&session](ui::CUiDialog& login) {
    session.Snap("08-login", login);
    LogInStandIn();
    login.EndDialog(ui::IDOK);
  });
}

void SecondRunSteps(Session& session) {
  ui::CUiTestDriver& d = session.driver();
  ASSERT_NE(g_curUser, nullptr);
  EXPECT_EQ(g_curUser->get_ptr_bill_record()->Count(), kFirstRunBills);
  ASSERT_TRUE(session.ClickNav(kNavExpense));
  ASSERT_NE(session.PageWith(1, kEditMoney), nullptr);
  EXPECT_EQ(CountRowsWith(d, kBillList, kByHandMemo), 2);
  session.Snap("09-replayed", *session.frame);
  session.WriteBillList(kSecondRunList);
}

}  // namespace gui_e2e
