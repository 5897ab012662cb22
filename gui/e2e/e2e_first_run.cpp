// The first run of the client, from an empty set folder: the first-use
// window creates the demo set, then bills are recorded by hand, by template
// and by rule through the real pages, and the main window is closed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/user/zel_user.h"
#include "gui/e2e/e2e_run_data.h"
#include "gui/e2e/e2e_session.h"
#include "gui/kit/client_system.h"
#include "gui/kit/dialog_factory.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "gui/shell/main_frame.h"
#include "gui/zel_gui_dis_func/nav_tree_display.h"

namespace gui_e2e {

namespace {

// The bill entry page.
constexpr int kComboPerson = 1033, kComboAccount = 1034, kComboBillType = 1035, kEditMoney = 1038;
constexpr int kEditComment = 1005, kBtnAdd = 1016, kComboTemplate = 1037, kBillList = 1041;
constexpr int kTemplateNameForm = 502, kTemplateNameEdit = 1037;
// The quick statistics page.
constexpr int kStatMode = 1019, kStatMonthList = 1071, kStatModeMonth = 2;
// The first-use window.
constexpr int kTryDemoForm = 523, kTryDemoButton = 1283;

// Stands in for the first-use window's 体验Demo while that window is not
// yet in the client: the same business calls, the same remembered login.
void CreateDemoSetStandIn() {
  ASSERT_EQ(g_system->get_zel_finace()->create_finace(kDemoSet, kDemoLogin, kStandInPassword, kDemoLogin), 0);
  ASSERT_EQ(g_curUser->login(kDemoSet, kDemoLogin, kStandInPassword), 0);
  ASSERT_EQ(g_curUser->open_bill_book(kDemoBook), 0);
  // Kept in memory on a first start (no configuration file yet) and written
  // at the shut-down.
  g_system->rember_user(kDemoSet, kDemoLogin, kStandInPassword, true);
  PostNavAction(kNavFunctions, 0);
}

int RowOf(ui::CUiTestDriver& driver, int list, const std::string& text, int columns = 12) {
  for (int row = 0; !driver.ListCell(list, row, 0).empty(); ++row) {
    for (int column = 0; column < columns; ++column) {
      if (driver.ListCell(list, row, column).find(text) != std::string::npos) return row;
    }
  }
  return -1;
}

int ItemIndex(const std::vector<std::string>& items, const std::string& text) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text) return static_cast<int>(i);
  }
  return -1;
}

int BillCount() { return g_curUser != nullptr ? g_curUser->get_ptr_bill_record()->Count() : -1; }

void FrameAndDock(Session& s) {
  const ui::UiRect frame = s.frame->GetWindowRect();
  EXPECT_GE(frame.Width(), 600);
  EXPECT_GE(frame.Height(), 450);
  EXPECT_EQ(s.frame->GetNavBar().GetWindowRect().Width(), 230);
  s.Snap("02-function-page", *s.frame);
}

void ByHand(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  ASSERT_TRUE(s.ClickNav(kNavExpense));
  CDlgBase* page = s.PageWith(1, kEditMoney);
  ASSERT_NE(page, nullptr);
  const int before = BillCount();
  EXPECT_TRUE(d.ChooseItem(kComboAccount, 0));
  EXPECT_TRUE(d.ChooseItem(kComboPerson, 0));
  d.Find(kComboBillType)->SetWindowText(kCategory);
  d.Find(kEditMoney)->SetWindowText("12.34");
  d.Find(kEditComment)->SetWindowText(kByHandMemo);
  EXPECT_TRUE(d.Click(kBtnAdd));
  d.Flush();
  EXPECT_EQ(BillCount(), before + 1);
  EXPECT_GE(RowOf(d, kBillList, kByHandMemo), 0);
  EXPECT_GE(RowOf(d, kBillList, "12.34"), 0);
  s.Snap("03-by-hand", *s.frame);

  ASSERT_TRUE(s.ClickNav(kNavQuickStats));
  ASSERT_NE(s.PageWith(33, kStatMode), nullptr);
  EXPECT_TRUE(d.ChooseItem(kStatMode, kStatModeMonth));
  d.Flush();
  EXPECT_GE(RowOf(d, kStatMonthList, "12.34"), 0);
  s.Snap("04-quick-stats", *s.frame);
}

void ByTemplate(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  ASSERT_TRUE(s.ClickNav(kNavExpense));
  ASSERT_NE(s.PageWith(1, kEditMoney), nullptr);
  EXPECT_TRUE(d.ChooseItem(kComboAccount, 0));
  EXPECT_TRUE(d.ChooseItem(kComboPerson, 0));
  d.Find(kComboBillType)->SetWindowText(kCategory);
  d.Find(kEditMoney)->SetWindowText("12.34");
  d.Find(kEditComment)->SetWindowText(kByHandMemo);
  const int save_item = static_cast<int>(d.Items(kComboTemplate).size()) - 1;
  ASSERT_GE(save_item, 0);
  EXPECT_EQ(d.Items(kComboTemplate)[save_item], "保存当前各值为模板...");
  d.ExpectDialog(kTemplateNameForm, [&d](ui::CUiDialog&) {
    d.TypeText(kTemplateNameEdit, u8"午餐");
    d.Click(ui::IDOK);
  });
  // The save item is replaced by the new template's, so the choice does not
  // stay where the click put it.
  d.ChooseItem(kComboTemplate, save_item);
  const int lunch = ItemIndex(d.Items(kComboTemplate), kTemplateName);
  ASSERT_GE(lunch, 0);

  d.Find(kEditMoney)->SetWindowText("1");
  d.Find(kEditComment)->SetWindowText("");
  EXPECT_TRUE(d.ChooseItem(kComboTemplate, lunch));
  EXPECT_EQ(d.Text(kEditMoney), "12.34");
  EXPECT_EQ(d.Text(kEditComment), kByHandMemo);
  EXPECT_EQ(d.Text(kComboBillType), kCategory);
  const int before = BillCount();
  EXPECT_TRUE(d.Click(kBtnAdd));
  d.Flush();
  EXPECT_EQ(BillCount(), before + 1);
  s.Snap("05-by-template", *s.frame);
}

}  // namespace

void ExpectFirstRunStart(Session& session) {
  session.driver().ExpectDialog(kTryDemoForm, [&session](ui::CUiDialog& demo) {
    session.Snap("01-demo", demo);
    if (IsDialogRegistered(62)) {
      EXPECT_TRUE(session.driver().Click(kTryDemoButton));
    } else {
      CreateDemoSetStandIn();
      demo.EndDialog(ui::IDOK);
    }
  });
}

void FirstRunSteps(Session& session) {
  FrameAndDock(session);
  ByHand(session);
  ByTemplate(session);
  EXPECT_EQ(BillCount(), kFirstRunBills);
}

}  // namespace gui_e2e
