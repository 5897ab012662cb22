// The first run of the client, from an empty set folder: the first-use
// window opens the tutorial and creates the demo set with its bills, then
// bills are recorded by hand, by template and by rule through the real
// pages, and the main window is closed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "base/time/local_now.h"
#include "base/time/time_format.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/combos/check_combo_box.h"
#include "gui/e2e/testing/e2e_run_data.h"
#include "gui/e2e/testing/e2e_session.h"
#include "gui/kit/client_system.h"
#include "gui/kit/dlg_base.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "gui/rules/dlg_mgr_br_automation.h"
#include "gui/rules/dlg_pop_br_automation.h"
#include "gui/shell/main_frame.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/rules/br_automation.h"
#include "ui/controls/ui_date_time.h"
#include "ui/controls/ui_scroll_bar.h"
#include "ui/lists/ui_list_view.h"

namespace gui_e2e {

namespace {

// The bill entry page.
constexpr int kComboPerson = 1033, kComboAccount = 1034, kComboBillType = 1035, kEditMoney = 1038;
constexpr int kEditComment = 1005, kBtnAdd = 1016, kComboTemplate = 1037, kBillList = 1041;
constexpr int kTime = 1039, kBtnDelete = 1011;
constexpr int kTemplateNameForm = 502, kTemplateNameEdit = 1037;
// The bill lists' time column.
constexpr int kTimeColumn = 0;
// The quick statistics page.
constexpr int kStatMode = 1019, kStatMonthList = 1071, kStatModeMonth = 2, kStatChart = 1179;
constexpr int kStatAccount = 1178, kStatTimeTo = 1215, kLinkDetail = 1292;
// The pop-up of the bills a sum row counted, and the condition pop-up.
constexpr int kDrillDownForm = 514;
constexpr int kDetailForm = 525, kDetailList = 1070;
// A page's scroll bars.
constexpr int kPageBarAcross = 59904, kPageBarDown = 59920;
// The pages of one account and of one rule.
constexpr int kAccountPage = 35, kRulePage = 39, kEntityBills = 1041;
// The account page.
constexpr int kAccountList = 1020;
// The rule page and the rule editor.
constexpr int kRuleList = 1206, kRuleForm = 506, kRuleAdd = 1016, kRuleExecute = 1013, kRuleTabs = 1237;
constexpr int kRuleName = 1224, kRuleMoney = 1038, kRuleExpense = 1043, kRuleProject = 1036, kRuleBillType = 1035;
constexpr int kSchedulePeriod = 1037, kScheduleFrom = 1219, kScheduleTo = 1220, kScheduleAdd = 1202;
constexpr int kPeriodDaily = 1, kPointsTab = 2;
// The first-use window.
constexpr int kTryDemoForm = 523, kTryDemoButton = 1283, kTutorialLink = 1293;

// The first row of list `list` with a cell holding `text`; -1 when none.
// The rows end at the first one whose cells are all empty.
int RowOf(ui::CUiTestDriver& driver, int list, const std::string& text, int columns = 12) {
  for (int row = 0;; ++row) {
    bool empty = true;
    for (int column = 0; column < columns; ++column) {
      const std::string cell = driver.ListCell(list, row, column);
      if (cell.find(text) != std::string::npos) return row;
      empty = empty && cell.empty();
    }
    if (empty) return -1;
  }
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
  // The shipped version file's title names the user and the open book.
  EXPECT_EQ(s.frame->GetWindowText(), "zel 记账 - demo - 日常账本");
  s.Snap("02-function-page", *s.frame);
}

// `control`'s rectangle in `page`'s client area.
ui::UiRect RectIn(CDlgBase& page, ui::CUiWindow& control) {
  const ui::UiRect screen = control.GetWindowRect();
  const ui::UiPoint at = page.ScreenToClient({screen.left, screen.top});
  return ui::UiRect{at.x, at.y, at.x + screen.Width(), at.y + screen.Height()};
}

// Moves `page`'s scroll bars as the user does until control `id` lies
// wholly in the part of the page they leave; false when they cannot.
bool BringIntoView(ui::CUiTestDriver& d, CDlgBase& page, int id) {
  ui::CUiWindow* control = page.GetDlgItem(id);
  if (control == nullptr) return false;
  auto* across = dynamic_cast<ui::CUiScrollBar*>(page.GetDlgItem(kPageBarAcross));
  auto* down = dynamic_cast<ui::CUiScrollBar*>(page.GetDlgItem(kPageBarDown));
  for (int step = 0; step < 200; ++step) {
    ui::UiRect view = page.GetClientRect();
    if (across != nullptr && across->IsWindowVisible()) view.bottom = RectIn(page, *across).top;
    if (down != nullptr && down->IsWindowVisible()) view.right = RectIn(page, *down).left;
    const ui::UiRect at = RectIn(page, *control);
    const bool right = at.right > view.right, below = at.bottom > view.bottom;
    if (!right && !below) return at.left >= view.left && at.top >= view.top;
    ui::CUiScrollBar* bar = right ? across : down;
    if (bar == nullptr || !bar->IsWindowVisible()) return false;
    const ui::UiPoint before = page.GetScrollPos();
    bar->OnUserAction(ui::SB_LINEDOWN, 0);
    d.Flush();
    if (page.GetScrollPos() == before) return false;
  }
  return false;
}

// The entry page at the frame's smallest size: its bill list shows every
// date and amount whole, its time field its whole date, and its buttons
// are reached by scrolling the page.
void EntryPageAtTheMinimumSize(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  ASSERT_TRUE(s.ClickNav(kNavExpense));
  CDlgBase* page = s.PageWith(1, kEditMoney);
  ASSERT_NE(page, nullptr);
  ExpectAmountsWhole(d, kBillList, "bill list at 600 x 450");
  EXPECT_FALSE(PaintedColumn(d, kBillList, kTimeColumn, "bill dates at 600 x 450").empty());
  auto* time = dynamic_cast<ui::CUiDateTime*>(d.Find(kTime));
  ASSERT_NE(time, nullptr);
  EXPECT_GE(time->GetWindowRect().Width(), time->GetWholeWidth());
  EXPECT_GT(time->GetWholeWidth(), 0);
  s.Snap("02a-demo-bills-600x450", *s.frame);
  for (int id : {kTime, kBtnAdd, kBtnDelete}) EXPECT_TRUE(BringIntoView(d, *page, id)) << id;
  s.Snap("02d-entry-scrolled-600x450", *s.frame);
  page->ScrollTo({});
}

// The condition pop-up shows both columns' captions whole.
void QuickStatDetail(Session& s, const char* snap) {
  ui::CUiTestDriver& d = s.driver();
  bool opened = false;
  d.ExpectDialog(kDetailForm, [&](ui::CUiDialog& dialog) {
    opened = true;
    d.Flush();
    auto* list = dynamic_cast<ui::CUiListView*>(dialog.GetDlgItem(kDetailList));
    ASSERT_NE(list, nullptr);
    std::vector<std::string> texts;
    for (const auto& painted : ui::CUiTestDriver::PaintedTexts(*list)) texts.push_back(painted.text);
    for (const char* caption : {"条件字段", "值范围"})
      EXPECT_EQ(std::count(texts.begin(), texts.end(), caption), 1) << caption;
    EXPECT_FALSE(PaintedColumn(d, kDetailList, 0, "condition labels").empty());
    s.Snap(snap, dialog);
    dialog.EndDialog(ui::IDCANCEL);
  });
  EXPECT_TRUE(d.Click(kLinkDetail));
  d.Flush();
  EXPECT_TRUE(opened);
}

// A month's sum row opens the bills it counted at the pop-up's own size,
// each with its whole date and amounts.
void MonthDrillDown(Session& s, int row, const char* snap) {
  ui::CUiTestDriver& d = s.driver();
  bool opened = false;
  d.ExpectDialog(kDrillDownForm, [&](ui::CUiDialog& dialog) {
    opened = true;
    d.Flush();
    ExpectAmountsWhole(d, kBillList, "drill-down");
    for (const std::string& date : PaintedColumn(d, kBillList, kTimeColumn, "drill-down dates"))
      EXPECT_EQ(date.size(), 10u) << date;  // 2025-10-05
    s.Snap(snap, dialog);
    dialog.EndDialog(ui::IDCANCEL);
  });
  EXPECT_TRUE(d.DoubleClickRow(kStatMonthList, row));
  d.Flush();
  EXPECT_TRUE(opened);
}

// The statistics at the frame's smallest size: each month reads as itself,
// every amount whole, and the filters beyond the page's right edge are
// reached by scrolling it.
void QuickStatsAtTheMinimumSize(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  ASSERT_TRUE(s.ClickNav(kNavQuickStats));
  CDlgBase* page = s.PageWith(33, kStatMode);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(d.ChooseItem(kStatMode, kStatModeMonth));
  d.Flush();
  const std::vector<std::string> months = PaintedColumn(d, kStatMonthList, 0, "months at 600 x 450");
  EXPECT_GE(months.size(), 2u);
  EXPECT_EQ(std::set<std::string>(months.begin(), months.end()).size(), months.size());
  ExpectAmountsWhole(d, kStatMonthList, "month sums at 600 x 450");
  s.Snap("02e-month-sums-600x450", *s.frame);
  for (int id : {kStatAccount, kLinkDetail, kStatTimeTo}) EXPECT_TRUE(BringIntoView(d, *page, id)) << id;
  s.Snap("02f-month-sums-scrolled-600x450", *s.frame);
  QuickStatDetail(s, "02g-condition-600x450");
  MonthDrillDown(s, 0, "02h-drill-down-600x450");
  page->ScrollTo({});
}

// The frame at its smallest (a smaller size is refused).
void AtTheMinimumSize(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  const ui::UiRect outer = s.frame->GetWindowRect();
  s.frame->MoveWindow(ui::UiRect{outer.left, outer.top, outer.left + 100, outer.top + 100});
  d.Flush();
  EXPECT_EQ(s.frame->GetClientRect().Width(), 600);
  EXPECT_EQ(s.frame->GetClientRect().Height(), 450);
  EntryPageAtTheMinimumSize(s);
  QuickStatsAtTheMinimumSize(s);
  s.frame->MoveWindow(outer);
  d.Flush();
}

// The demo set comes with the shipped bills: the newest in the entry list,
// its months in the sums, its balance on the account page.
void DemoBills(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  EXPECT_EQ(BillCount(), kDemoBills);
  ASSERT_TRUE(s.ClickNav(kNavExpense));
  ASSERT_NE(s.PageWith(1, kEditMoney), nullptr);
  EXPECT_EQ(RowsWith(d, kBillList, kDemoNewestMemo, CellMatch::kWhole), 1);
  s.Snap("02a-demo-bills", *s.frame);
  AtTheMinimumSize(s);

  ASSERT_TRUE(s.ClickNav(kNavQuickStats));
  ASSERT_NE(s.PageWith(33, kStatMode), nullptr);
  EXPECT_TRUE(d.ChooseItem(kStatMode, kStatModeMonth));
  d.Flush();
  const int october = RowOf(d, kStatMonthList, kDemoOctoberExpense);
  EXPECT_GE(october, 0);
  EXPECT_EQ(RowOf(d, kStatMonthList, kDemoOctoberIncome), october);
  s.Snap("02b-demo-month-sums", *s.frame);
  if (october >= 0) MonthDrillDown(s, october, "02b-demo-month-drill-down");
  QuickStatDetail(s, "02b-demo-condition");

  ASSERT_TRUE(s.ClickNav(kNavManageAccounts));
  ASSERT_NE(s.PageWith(10, kAccountList), nullptr);
  EXPECT_GE(RowOf(d, kAccountList, kDemoBalance), 0);
  ExpectAmountsWhole(d, kAccountList, "account list");
  s.Snap("02c-demo-account-page", *s.frame);
}

void ByHand(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  ASSERT_TRUE(s.ClickNav(kNavExpense));
  CDlgBase* page = s.PageWith(1, kEditMoney);
  ASSERT_NE(page, nullptr);
  const int before = BillCount();
  s.FillExpense("12.34", kByHandMemo);
  const std::string account = d.Text(kComboAccount);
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
  // Nothing in the client turns the chart on: it lies hidden on the sums.
  ui::CUiWindow* chart = d.Find(kStatChart);
  ASSERT_NE(chart, nullptr);
  EXPECT_FALSE(d.Visible(kStatChart));
  EXPECT_EQ(chart->GetWindowRect(), d.Find(kStatMonthList)->GetWindowRect());
  s.Snap("04-quick-stats", *s.frame);

  ASSERT_TRUE(s.ClickNav(kNavManageAccounts));
  ASSERT_NE(s.PageWith(10, kAccountList), nullptr);
  EXPECT_GE(RowOf(d, kAccountList, "7595.26"), 0);  // the cash account's balance: the demo's less 12.34
  s.Snap("05-account-page", *s.frame);

  // The account's own page, by a double click on its item in the
  // navigation tree.
  ASSERT_NE(g_curUser, nullptr);
  const int32_t account_id = g_curUser->get_ptr_accounting_ac()->GetIdByName(account.c_str());
  ASSERT_GT(account_id, 0) << account;
  ASSERT_TRUE(s.ClickNav(kNavAccount, account_id, true));
  ASSERT_NE(s.PageWith(kAccountPage, kEntityBills), nullptr);
  EXPECT_EQ(RowsWith(d, kEntityBills, kByHandMemo, CellMatch::kPart), 1);
  s.Snap("06-account-own-page", *s.frame);
}

void ByTemplate(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  ASSERT_TRUE(s.ClickNav(kNavExpense));
  ASSERT_NE(s.PageWith(1, kEditMoney), nullptr);
  s.FillExpense("12.34", kByHandMemo);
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
  s.Snap("07-by-template", *s.frame);
}

// "YYYY-MM-DD hh:00" of `value`: the schedule pickers take whole hours.
std::string PickerText(int32_t value) {
  return base::FormatDate(value) + " " + base::FormatTime(value).substr(0, 2) + ":00";
}

// Fills the editor of a new daily rule "房租" of 1000 whose schedule began
// three days ago at the next whole hour of the day: three points due.
void FillDailyRule(ui::CUiTestDriver& d, CDlgPopBRAutomation& editor) {
  const int32_t now = base::LocalNow();
  d.SetTarget(&editor.WorkPage());
  EXPECT_TRUE(d.ChooseItem(kSchedulePeriod, kPeriodDaily));
  EXPECT_TRUE(d.SetPickerText(kScheduleFrom, PickerText(now - 3 * 86400 + 3600).c_str()));
  EXPECT_TRUE(d.SetPickerText(kScheduleTo, PickerText(now + 7 * 86400).c_str()));
  EXPECT_TRUE(d.Click(kScheduleAdd));
  d.SetTarget(&editor);
  EXPECT_TRUE(d.ChooseItem(kComboPerson, 0));
  EXPECT_TRUE(d.ChooseItem(kComboAccount, 0));
  EXPECT_TRUE(d.Click(kRuleExpense));
  static_cast<CCheckComboBox*>(d.Find(kRuleProject))->SelectText("日常项目");
  static_cast<CCheckComboBox*>(d.Find(kRuleBillType))->SelectText(kCategory);
  EXPECT_TRUE(d.TypeText(kRuleName, u8"房租"));
  d.Find(kRuleMoney)->SetWindowText("1000");
}

void ByRule(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  ASSERT_TRUE(s.ClickNav(kNavManageRules));
  CDlgBase* page = s.PageWith(3, kRuleList);
  ASSERT_NE(page, nullptr);
  d.ExpectDialog(kRuleForm, [&d](ui::CUiDialog& dialog) {
    auto& editor = dynamic_cast<CDlgPopBRAutomation&>(dialog);
    FillDailyRule(d, editor);
    EXPECT_TRUE(d.Click(kRuleAdd));
  });
  // The list is empty, so there is no row to right-click: the page gets its
  // menu's 新增 as the menu sends it.
  page->Post(ui::WM_COMMAND, kCmdRuleNew, 0);
  d.Flush();
  d.SetTarget(page);
  const int row = RowOf(d, kRuleList, "房租");
  ASSERT_GE(row, 0);

  const int before = BillCount();
  d.ExpectDialog(kRuleForm, [&d](ui::CUiDialog& dialog) {
    d.SetTarget(&dialog);
    d.ExpectMessageBox("执行成功，总共【3】笔账单被加入!", ui::IDOK);
    EXPECT_TRUE(d.Click(kRuleExecute));
  });
  EXPECT_TRUE(d.DoubleClickRow(kRuleList, row));
  d.Flush();
  EXPECT_EQ(BillCount(), before + 3);

  d.SetTarget(page);
  d.ExpectDialog(kRuleForm, [&d, &s](ui::CUiDialog& dialog) {
    auto& editor = dynamic_cast<CDlgPopBRAutomation&>(dialog);
    d.SetTarget(&editor);
    EXPECT_TRUE(d.ClickTab(kRuleTabs, kPointsTab));
    CDataListCtrl& points = editor.PointPage().List();
    for (int point = 0; point < 3; ++point) EXPECT_EQ(points.GetItemText(point, 1), "已执行") << point;
    EXPECT_EQ(points.GetItemText(3, 1), "未执行");
    s.Snap("08-rule-points", editor);
    d.CloseBox();
  });
  EXPECT_TRUE(d.DoubleClickRow(kRuleList, row));
  d.Flush();

  // The rule's own page lists what it recorded, and so does the entry
  // page, without waiting for the next start.
  const TB_BRAutomation* rule =
      g_curUser->get_ptr_br_automation()->FindByName(g_curUser->get_openned_bill_book()->id, "房租");
  ASSERT_NE(rule, nullptr);
  ASSERT_TRUE(s.ClickNav(kNavRule, rule->id));
  ASSERT_NE(s.PageWith(kRulePage, kEntityBills), nullptr);
  EXPECT_EQ(RowsWith(d, kEntityBills, kRuleMemo, CellMatch::kPart), 3);
  s.Snap("09-rule-page", *s.frame);
  ASSERT_TRUE(s.ClickNav(kNavExpense));
  ASSERT_NE(s.PageWith(1, kEditMoney), nullptr);
  EXPECT_EQ(RowsWith(d, kBillList, kRuleMemo, CellMatch::kPart), 3);
  EXPECT_EQ(RowsWith(d, kBillList, kByHandMemo, CellMatch::kPart), 2);
  s.Snap("10-bill-list", *s.frame);
}

}  // namespace

void ExpectFirstRunStart(Session& session) {
  session.driver().ExpectDialog(kTryDemoForm, [&session](ui::CUiDialog& demo) {
    ui::CUiTestDriver& d = session.driver();
    session.Snap("01-demo", demo);
    // The tutorial is a document shipped in the program folder.
    EXPECT_TRUE(d.Click(kTutorialLink));
    const std::string tutorial = (std::filesystem::current_path() / "doc/3_minute_tutorial.html").string();
    EXPECT_EQ(d.ShellOpens(), std::vector<std::string>{tutorial});
    EXPECT_TRUE(std::filesystem::is_regular_file(tutorial));
    EXPECT_TRUE(d.Click(kTryDemoButton));
  });
}

void FirstRunSteps(Session& session) {
  FrameAndDock(session);
  DemoBills(session);
  ByHand(session);
  ByTemplate(session);
  ByRule(session);
  DeleteTheMiddleBill(session);
  EditABillThroughTheTree(session);
  AddThenModify(session);
  EditThroughTheDrillDown(session);
  RenameTheBillsCategory(session);
  AddThenModifyAnAccount(session);
  AddABillOfAnEarlierYear(session);
  EXPECT_EQ(BillCount(), kFirstRunBills);
  session.WriteBillList(kFirstRunList);
}

}  // namespace gui_e2e
