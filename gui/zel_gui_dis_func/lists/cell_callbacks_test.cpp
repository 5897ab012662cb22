// The cell texts of the bill-record, summary, rule and point lists.

#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "biz_fa_src/user/object/zel_user.h"
#include "gui/data/list_callback_registry.h"
#include "gui/zel_gui_dis_func/testing/cells_list_page.h"
#include "md/accounting_dto.h"
#include "ui/lists/ui_list_view.h"
#include "ui/testing/ui_test_driver.h"

namespace {

using Strings = std::vector<std::string>;
using dis_func_test::CPoolListPage;

// Seconds of a wall-clock moment, broken down as UTC as the records are.
int32_t At(int year, int month, int day, int hour = 0, int minute = 0) {
  // The struct tm counts years from 1900 and months from 0, so August 2011 is entered as 111 and
  // 7. timegm reads the fields as UTC, the inverse of the gmtime_r used by the cells.
  struct tm f {};
  f.tm_year = year - 1900;
  f.tm_mon = month - 1;
  f.tm_mday = day;
  f.tm_hour = hour;
  f.tm_min = minute;
  return static_cast<int32_t>(timegm(&f));
}

// The page takes the address of the pool, so pool_ is declared before page_: it is constructed
// first and destroyed last.
class CellTest : public testing::Test {
 protected:
  void SetUp() override { CZELUser::SetDataPool(&pool_); }
  // The pool pointer is static and would outlive this fixture's pool, so it is cleared after each
  // test.
  void TearDown() override { CZELUser::SetDataPool(nullptr); }

  CGuiDataPool pool_{nullptr, nullptr};
  ui::CUiTestDriver driver_;
  CPoolListPage page_{&pool_};
};

// A bill with fixed texts, of which a test varies the amount, time and comment. The default time 0
// shows as "1970-01-01"; the comment, which comes from the caller, is cut to its field.
BillRecord Bill(double money, int32_t t_time = 0, const char* comment = "") {
  BillRecord bill;
  bill.money = money;
  bill.t_time = t_time;
  std::strcpy(bill.accounting_account, "现金");
  std::strcpy(bill.project, "日常项目");
  std::strcpy(bill.bill_type, "餐饮");
  std::strcpy(bill.person, "张三");
  std::snprintf(bill.comment, sizeof bill.comment, "%s", comment);
  return bill;
}

// Header positions of the default bill-record layout: 时间 账户 人员 项目
// 科目 收入 支出 备注.
TEST_F(CellTest, BillRecordCellsByField) {
  page_.Show(page_.DefaultLayout(1, list_disp_info_bill_record));
  // The amounts lie around the threshold: 0.0005, 0.001 and -0.001 must leave both amount columns
  // empty, and only the two amounts of 12.5 appear, each in the column of its sign.
  page_.Publish<VEC_BillRecord, &VEC_BillRecord::vec_bill_record>(std::vector<BillRecord>{
      Bill(0.0005, At(2011, 8, 9, 23, 59), "午饭"), Bill(0.001), Bill(-0.001), Bill(-12.5), Bill(12.5)});
  ASSERT_EQ(page_.list().GetItemCount(), 5);
  EXPECT_EQ(page_.Column(5), (Strings{"", "", "", "", "12.50"}));  // 收入
  EXPECT_EQ(page_.Column(6), (Strings{"", "", "", "12.50", ""}));  // 支出
  // One minute before midnight UTC still shows the 9th; a conversion to local time would show the
  // 10th in zones east of UTC.
  EXPECT_EQ(page_.Column(0)[0], "2011-08-09");
  const Strings row0 = {page_.list().GetItemText(0, 1), page_.list().GetItemText(0, 2), page_.list().GetItemText(0, 3),
                        page_.list().GetItemText(0, 4), page_.list().GetItemText(0, 7)};
  EXPECT_EQ(row0, (Strings{"现金", "张三", "日常项目", "餐饮", "午饭"}));
}

// The record's texts are handed over, not copied; formatted texts go into
// the request's buffer, cut on a whole character; a request without
// LVIF_TEXT and a row past the end leave the cell alone.
TEST_F(CellTest, RequestsAnsweredInPlaceOrInTheBuffer) {
  page_.Show(page_.DefaultLayout(1, list_disp_info_bill_record));
  // The published item is kept so that the cell's pointer can be compared with the address of the
  // record's own text.
  VEC_BillRecord* bills =
      page_.Publish<VEC_BillRecord, &VEC_BillRecord::vec_bill_record>(std::vector<BillRecord>{Bill(-12.5)});
  char buffer[8] = "x";
  ui::UiNmLvDispInfo info;
  info.item.mask = ui::LVIF_TEXT;
  info.item.text = buffer;
  info.item.text_max = sizeof buffer;
  list_disp_info_bill_record(&page_.list(), 0, 1, &info);
  EXPECT_EQ(info.item.text, bills->vec_bill_record[0].accounting_account);

  // The request before this one left the text pointer on the record itself. Without this reset the
  // date would be written over the account name.
  info.item.text = buffer;
  // Eight bytes hold seven characters and the terminator, so the date ends after the month.
  list_disp_info_bill_record(&page_.list(), 0, 0, &info);  // "1970-01-01" into 8 bytes
  EXPECT_STREQ(buffer, "1970-01");

  info.item.text_max = 5;
  list_disp_info_bill_record(&page_.list(), 0, 6, &info);  // "12.50" into 5 bytes
  EXPECT_STREQ(buffer, "12.5");

  std::strcpy(buffer, "x");
  // With no text requested the callback returns at once, and the "x" has to survive.
  info.item.mask = 0;
  list_disp_info_bill_record(&page_.list(), 0, 6, &info);
  EXPECT_STREQ(buffer, "x");
  info.item.mask = ui::LVIF_TEXT;
  // Row 1 is past the single bill. The buffer held "x" until this call, so the empty result shows
  // that the text is cleared before the record is looked up.
  list_disp_info_bill_record(&page_.list(), 1, 6, &info);
  EXPECT_STREQ(buffer, "");
}

TEST_F(CellTest, AListWithoutItsItemShowsEmptyCells) {
  page_.Show(page_.DefaultLayout(1, list_disp_info_bill_record));
  // Rows are forced without publishing a record list, so the callback is asked for cells while the
  // pool item is missing.
  page_.list().SetItemCount(2);
  EXPECT_EQ(page_.Column(1), (Strings{"", ""}));
}

// The expense is passed as a negative amount, as the summaries store it; count[0] holds the number
// of incomes and count[1] that of expenses.
MonthSummaryBase Sum(double income, double expense, int incomes = 0, int expenses = 0) {
  MonthSummaryBase sum;
  sum.d_income = income;
  sum.d_expense = expense;
  sum.count[0] = incomes;
  sum.count[1] = expenses;
  return sum;
}

// The period label of a one-row summary list of type `type` starting at
// `value`.
template <class Vec, class Record>
std::string LabelOf(CGuiDataPool* pool, int type, ListDispInfoFn fn, int32_t Record::*start, int32_t value) {
  // Each call shows a page of its own on the shared pool, so layouts of different types do not
  // mix. The member pointer lets one body fill the differently named start field of each summary
  // type.
  CPoolListPage page(pool);
  page.Show(page.DefaultLayout(type, fn));
  Record sum;
  sum.*start = value;
  page.Publish<Vec, &Vec::vec_summary>(std::vector{sum});
  return page.list().GetItemText(0, 0);
}

TEST_F(CellTest, SummaryLabelsByPeriod) {
  const auto day = [this](int32_t t) {
    return LabelOf<VEC_DaySummaryBase>(&pool_, 8, list_disp_info_sum_day, &DaySummaryBase::t_day, t);
  };
  const auto quarter = [this](int32_t t) {
    return LabelOf<VEC_QuarterSummaryBase>(&pool_, 10, list_disp_info_sum_quarter, &QuarterSummaryBase::t_quarter, t);
  };
  const auto half = [this](int32_t t) {
    return LabelOf<VEC_HalfYearSummaryBase>(&pool_, 11, list_disp_info_sum_half_year, &HalfYearSummaryBase::t_half_year,
                                            t);
  };
  // The labels are all read while this table is built; the loop below merely compares them. The
  // quarter and half-year dates sit on period borders: March 31 against October 1, and June 30
  // against July 1.
  const struct {
    std::string shown;
    const char* label;
  } kCases[] = {
      {day(At(2011, 8, 9)), "2011-08-09 【二】"},
      {day(At(2011, 8, 14)), "2011-08-14 【日】"},
      {LabelOf<VEC_MonthSummaryBase>(&pool_, 9, list_disp_info_sum_month, &MonthSummaryBase::t_month, At(2011, 8, 1)),
       "2011年 08月"},
      {quarter(At(2011, 10, 1)), "2011年 【四季度】"},
      {quarter(At(2011, 3, 31)), "2011年 【一季度】"},
      {half(At(2011, 7, 1)), "2011年 【下半年】"},
      {half(At(2011, 6, 30)), "2011年 【上半年】"},
      {LabelOf<VEC_YearSummaryBase>(&pool_, 12, list_disp_info_sum_year, &YearSummaryBase::t_year, At(2011, 1, 1)),
       "2011年"},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.shown, c.label);
}

// A label cut to the buffer never ends on half a character.
TEST_F(CellTest, LabelsCutOnAWholeCharacter) {
  page_.Show(page_.DefaultLayout(8, list_disp_info_sum_day));
  DaySummaryBase sum;
  sum.t_day = At(2011, 8, 9);
  page_.Publish<VEC_DaySummaryBase, &VEC_DaySummaryBase::vec_summary>(std::vector{sum});
  char buffer[32];
  ui::UiNmLvDispInfo info;
  info.item.mask = ui::LVIF_TEXT;
  info.item.text = buffer;
  // The date and its space take 11 bytes and the bracket 2 more in GBK. Room for 13 leaves 12
  // after the terminator, so the bracket is dropped whole; room for 14 leaves the 13 it needs.
  for (const auto& [room, shown] : {std::pair{13, "2011-08-09 "}, std::pair{14, "2011-08-09 【"}}) {
    info.item.text_max = room;
    list_disp_info_sum_day(&page_.list(), 0, 0, &info);
    EXPECT_STREQ(buffer, shown);
  }
}

TEST_F(CellTest, SummaryAmountsAndCounts) {
  page_.Show(page_.DefaultLayout(9, list_disp_info_sum_month));
  page_.Publish<VEC_MonthSummaryBase, &VEC_MonthSummaryBase::vec_summary>(
      std::vector{Sum(100, -150.5, 3, 4), Sum(0, -150.5, 0, 2), Sum(0.001, -0.001)});
  const Strings row0 = {page_.list().GetItemText(0, 1), page_.list().GetItemText(0, 2), page_.list().GetItemText(0, 3),
                        page_.list().GetItemText(0, 4)};
  // The expense column drops the sign, while the difference keeps it: 100 - 150.5 gives "-50.50".
  EXPECT_EQ(row0, (Strings{"100.00", "150.50", "-50.50", "3 / 4"}));
  EXPECT_EQ(page_.list().GetItemText(1, 1), "");
  EXPECT_EQ(page_.list().GetItemText(1, 3), "-150.50");
  EXPECT_EQ(page_.Column(2)[2], "");
  // The third row's amounts of 0.001 are too small for their own columns, yet the difference is
  // written as "0.00" rather than left empty.
  EXPECT_EQ(page_.Column(3)[2], "0.00");
}

TEST_F(CellTest, PointCells) {
  page_.Show(page_.DefaultLayout(18, list_disp_info_bra_point));
  // Apart from the day, the points differ in their second value, the bill number: 0 reads as not
  // executed with an empty number cell, 57 as executed with "#57".
  page_.Publish<VEC_BRAPoint, &VEC_BRAPoint::vec_point>(
      std::vector<BRAPoint>{{At(2011, 8, 9, 7, 5), 0}, {At(2011, 8, 10, 7, 5), 57}});
  EXPECT_EQ(page_.Column(0), (Strings{"2011-08-09 07:05", "2011-08-10 07:05"}));
  EXPECT_EQ(page_.Column(1), (Strings{"未执行", "已执行"}));
  EXPECT_EQ(page_.Column(2), (Strings{"", "#57"}));
}

TEST_F(CellTest, RuleCells) {
  page_.Show(page_.DefaultLayout(23, list_disp_info_br_automation));
  BRAutomation rule;
  std::strcpy(rule.name, "房租");
  std::strcpy(rule.bill_book, "日常账本");
  std::strcpy(rule.person, "张三");
  std::strcpy(rule.accounting_acc, "现金");
  std::strcpy(rule.project, "日常项目");
  std::strcpy(rule.bill_type, "住房");
  std::strcpy(rule.comment, "每月");
  // A rule has one amount column, so the sign stays in the text, unlike in the bill list with its
  // separate income and expense columns.
  rule.money = -30;
  page_.Publish<VEC_BRAutomation, &VEC_BRAutomation::vec_bra>(std::vector{rule});
  Strings row;
  for (int pos = 0; pos < 8; ++pos) row.push_back(page_.list().GetItemText(0, pos));
  EXPECT_EQ(row, (Strings{"房租", "日常账本", "张三", "现金", "日常项目", "住房", "-30.00", "每月"}));
}

// The layout fetch binds the callbacks by the names the default layouts
// carry.
TEST(CellCallbackRegistry, EveryDefaultLayoutNameFindsItsCallback) {
  // The registry is shared by the whole process. Clearing it first makes sure that the names are
  // found through this registration, and clearing it at the end leaves nothing for other tests.
  gui_data::ClearListCallbacks();
  RegisterListCellCallbacks();
  // Types 1 and 7 are both bill-record lists and share one callback; the other types have one
  // each.
  const struct {
    int type;
    ListDispInfoFn disp;
  } kCases[] = {{1, list_disp_info_bill_record}, {7, list_disp_info_bill_record},  {8, list_disp_info_sum_day},
                {9, list_disp_info_sum_month},   {10, list_disp_info_sum_quarter}, {11, list_disp_info_sum_half_year},
                {12, list_disp_info_sum_year},   {18, list_disp_info_bra_point},   {23, list_disp_info_br_automation}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    ListCtrlInit layout;
    metadata::DefaultListCtrlInit(c.type, "list", &layout);
    // Compares the function found under the layout's name, so a spelling difference between the
    // default layouts and the registration fails here for the type traced above.
    EXPECT_EQ(gui_data::FindListDispInfo(layout.sz_func_disp_info), c.disp);
  }
  ListCtrlInit bills;
  metadata::DefaultListCtrlInit(1, "list", &bills);
  // The click name is a separate field of the layout and is looked up among the column-click
  // callbacks.
  EXPECT_EQ(gui_data::FindListColumnClick(bills.sz_func_colum_click), &act_col_click_bill_record);
  gui_data::ClearListCallbacks();
}

}  // namespace
