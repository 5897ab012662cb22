// The quick statistics page over a fresh set: the condition it sends, the
// condition text, which list each mode shows, the drill-down into a
// period's bills, the condition pop-up by id, its menu and its layout.

#include "gui/bills/dlg_recently_bill_record.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/time/local_now.h"
#include "base/time/time_calc.h"
#include "base/time/time_format.h"
#include "base/time/time_parse.h"
#include "biz_fa_src/testing/older_category_links.h"
#include "biz_fa_src/testing/user_bills.h"
#include "gui/bills/dlg_pop_bill_record_view.h"
#include "gui/bills/dlg_pop_br_list.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/gui_resources.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "gui/zel_gui_dis_func/pages/quick_stat_detail_dialog.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_type.h"
#include "tables/views/quick_summary_ranges.h"
#include "ui/lists/ui_list_view.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"

namespace {

constexpr int kMode = 1019, kPerson = 1177, kAccount = 1178, kCategory = 1035, kProject = 1036;
constexpr int kBtRange = 1276, kPrjRange = 1277, kTimed = 1067, kFrom = 1214, kTo = 1215;
constexpr int kDetailLink = 1292, kConditionText = 1285, kBills = 1041, kChart = 1179;
constexpr int kModeLists[] = {1041, 1070, 1071, 1174, 1175, 1073};
enum : int { kModeDetail, kModeDay, kModeMonth, kModeQuarter, kModeHalfYear, kModeYear };

const char* StateKey(const CDataListCtrl* list) { return list != nullptr ? list->GetStateKey() : ""; }

// Stands in for the condition pop-up of dialog 64: keeps what it is handed.
struct DetailSeen {
  int runs = 0;
  QuickSummaryFilter filter;
  int list_type = 0;
  bool show_chart = true;
  ui::CUiWindow* parent = nullptr;
};
DetailSeen g_detail;

class CDetailProbe : public CDlgBase, public IQuickStatDetailDialog {
 public:
  CDetailProbe() : CDlgBase(525, nullptr) {}
  const char* GetDlgClassName() const override { return "CDetailProbe"; }
  int GetDlgId() const override { return kDlgQuickStatDetail; }
  int RunQuickStatDetail(const QuickSummaryFilter& filter, int list_type, bool show_chart,
                         ui::CUiWindow* parent) override {
    ++g_detail.runs;
    g_detail.filter = filter;
    g_detail.list_type = list_type;
    g_detail.show_chart = show_chart;
    g_detail.parent = parent;
    return ui::IDOK;
  }
};

class QuickStatPageTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    InitGuiResources();
    RegisterListCellCallbacks();
    CZELUser::SetListStateKeyFn(&StateKey);
    OpenBookWith({});
    AddDlgRecentlyBillRecord();
    AddDlgPopBRList();
    AddDlgPopBillRecordView();
  }
  void TearDown() override {
    if (page_) page_->DestroyWindow();
    page_.reset();
    CZELUser::SetListStateKeyFn(nullptr);
    DispatcherTest::TearDown();
  }
  void OpenPage() {
    page_ = std::make_unique<CDlgRecentlyBillRecord>(nullptr);
    ASSERT_TRUE(page_->Create(nullptr));
    page_->ShowWindow(ui::SW_SHOW);
    driver_.SetTarget(page_.get());
  }
  int32_t AddCategory(const char* name, const char* parent, int32_t kind) {
    BillType category{};
    zel_test::SetText(category.name, name);
    zel_test::SetText(category.parent_bill_type, parent);
    category.type = kind;
    EXPECT_EQ(user_->add_bill_type(&category), 0);
    return user_->get_ptr_bill_type()->GetIdByName(name);
  }
  int32_t AddBill(double money, int32_t t_time, const char* person = "张三", const char* category = nullptr) {
    BillRecord bill = zel_test::DefaultBill(money, t_time);
    zel_test::SetText(bill.person, person);
    if (category != nullptr) zel_test::SetText(bill.bill_type, category);
    EXPECT_EQ(user_->add_bill_record(&bill), 0);
    return bill.id;
  }
  const View_QuickSummary& Sent() {
    return *static_cast<const View_QuickSummary*>(pool().GetData(MdClassOf<View_QuickSummary>(), "View_QuickSummary"));
  }
  void PickTree(int id, const char* text) { static_cast<CCheckComboBox*>(driver_.Find(id))->SelectText(text); }
  // Picks `text` in a tree picker or in the person or account picker.
  void Pick(int picker, const char* text) {
    if (picker == kCategory || picker == kProject) return PickTree(picker, text);
    ASSERT_TRUE(driver_.ChooseItem(picker, ItemOf(picker, text)));
  }
  // The id the last condition sent names for a picker.
  int32_t SentId(int picker) {
    const QuickSummaryFilter& filter = Sent().filter;
    if (picker == kCategory) return filter.bt_root_id;
    if (picker == kProject) return filter.prj_root_id;
    return picker == kPerson ? filter.person : filter.accounting_account;
  }
  // The id of the record of the picker's kind named `name`.
  int32_t RecordId(int picker, const char* name) {
    if (picker == kCategory) return user_->get_ptr_bill_type()->GetIdByName(name);
    if (picker == kProject) return user_->get_ptr_project()->GetIdByName(name);
    if (picker == kPerson) return user_->get_ptr_acc_person()->GetIdByName(name);
    return user_->get_ptr_accounting_ac()->GetIdByName(name);
  }
  int32_t AddPerson(const char* name) {
    AccPerson person{};
    zel_test::SetText(person.name, name);
    EXPECT_EQ(user_->add_acc_person(&person), 0);
    return RecordId(kPerson, name);
  }
  int32_t AddAccount(const char* name) {
    AccountingAccount account{};
    zel_test::SetText(account.name, name);
    EXPECT_EQ(user_->add_accounting_ac(&account), 0);
    return RecordId(kAccount, name);
  }
  // The bills the page counts in its mode: the rows 明细 lists, or the
  // bills of every row of the year sums (99 in another mode).
  size_t CountedBills() {
    if (Sent().list_type == 1) {
      const auto* bills = dynamic_cast<ui::CUiListView*>(driver_.Find(kBills));
      return bills != nullptr ? static_cast<size_t>(bills->GetItemCount()) : 99u;
    }
    const auto* years = static_cast<const VEC_YearSummaryBase*>(
        pool().GetData(MdClassOf<VEC_YearSummaryBase>(), "CDlgRecentlyBillRecord::m_ListYearSummary"));
    if (Sent().list_type != 12 || years == nullptr) return 99u;
    size_t bills = 0;
    for (const YearSummaryBase& year : years->vec_summary) bills += year.count[0] + year.count[1];
    return bills;
  }
  int ItemOf(int combo, const char* text) {
    const std::vector<std::string> items = driver_.Items(combo);
    return static_cast<int>(std::find(items.begin(), items.end(), text) - items.begin());
  }
  std::vector<int> VisibleLists() {
    std::vector<int> shown;
    for (int id : kModeLists) {
      if (driver_.Visible(id)) shown.push_back(id);
    }
    return shown;
  }
  // Double-clicks `row` of the sum list `list`; the caption and bill ids of
  // the bill list it opens, and that list's request.
  struct Opened {
    std::string caption;
    std::vector<int32_t> ids;
    BRRequestFilter request;
  };
  Opened DrillInto(int list, int row) {
    Opened opened;
    driver_.ExpectDialog(514, [&](ui::CUiDialog& dialog) {
      opened.caption = dialog.GetWindowText();
      const auto* item = static_cast<const VEC_BillRecord*>(
          pool().GetData(MdClassOf<VEC_BillRecord>(), "CDlgPopBRList::m_ListBillRecord"));
      if (item != nullptr) {
        opened.request = item->filter;
        for (const BillRecord& bill : item->vec_bill_record) opened.ids.push_back(bill.id);
      }
      dialog.EndDialog(ui::IDCANCEL);
    });
    EXPECT_TRUE(driver_.DoubleClickRow(list, row));
    return opened;
  }

  // The bills the first row of the sum item `key` (of mode `mode`) counted.
  int CountedByFirstRow(int mode, const char* key) {
    switch (mode) {
      case kModeDay: return FirstRowCount<VEC_DaySummaryBase>(key);
      case kModeMonth: return FirstRowCount<VEC_MonthSummaryBase>(key);
      case kModeQuarter: return FirstRowCount<VEC_QuarterSummaryBase>(key);
      case kModeHalfYear: return FirstRowCount<VEC_HalfYearSummaryBase>(key);
      case kModeYear: return FirstRowCount<VEC_YearSummaryBase>(key);
      default: return -1;
    }
  }
  template <class Vec>
  int FirstRowCount(const char* key) {
    const auto* sums = static_cast<const Vec*>(pool().GetData(MdClassOf<Vec>(), key));
    if (sums == nullptr || sums->vec_summary.empty()) return -1;
    return sums->vec_summary[0].count[0] + sums->vec_summary[0].count[1];
  }

  ui::CUiTestDriver driver_;
  std::unique_ptr<CDlgRecentlyBillRecord> page_;
};

TEST_F(QuickStatPageTest, ANewPageShowsTheDaySumsWithoutATimeLimit) {
  OpenPage();
  EXPECT_EQ(driver_.CurSel(kMode), kModeDay);
  EXPECT_EQ(driver_.Text(kMode), "按天统计");
  EXPECT_EQ(Sent().list_type, 8);
  EXPECT_EQ(VisibleLists(), std::vector<int>{1070});
  EXPECT_FALSE(driver_.Visible(kChart));
  EXPECT_EQ(driver_.Check(kTimed), ui::BST_UNCHECKED);
  EXPECT_FALSE(driver_.Enabled(kFrom));
  EXPECT_FALSE(driver_.Enabled(kTo));
  EXPECT_EQ(Sent().filter.t_from, 0);
  EXPECT_EQ(Sent().filter.t_to, 0);
  EXPECT_EQ(driver_.Text(kConditionText).rfind("没有时间限制! 按照【每日总结】模式, 人员范围是: 所有", 0), 0u)
      << driver_.Text(kConditionText);
}

TEST_F(QuickStatPageTest, ATimeRangeSendsTheHoursShownAndIsDescribed) {
  OpenPage();
  // Until the person sets them, the fields show today.
  const int32_t today = base::LocalNow() - base::LocalNow() % 86400;
  EXPECT_EQ(driver_.Text(kFrom), base::FormatDateTime(today, false).substr(0, 11) + "00:00");
  EXPECT_EQ(driver_.Text(kTo), base::FormatDateTime(today, false).substr(0, 11) + "23:00");
  driver_.Click(kTimed);
  EXPECT_TRUE(driver_.Enabled(kFrom));
  EXPECT_TRUE(driver_.Enabled(kTo));
  EXPECT_EQ(Sent().filter.t_from, today);
  EXPECT_EQ(Sent().filter.t_to, today + 86399);
  ASSERT_TRUE(driver_.SetPickerText(kFrom, "2024-03-01 00:00"));
  ASSERT_TRUE(driver_.SetPickerText(kTo, "2024-03-05 23:00"));
  driver_.ChooseItem(kMode, kModeMonth);
  EXPECT_EQ(Sent().filter.t_from, base::MakeTime(2024, 3, 1, 0, 0, 0));
  EXPECT_EQ(Sent().filter.t_to, base::MakeTime(2024, 3, 5, 0, 0, 0) + 86399);
  EXPECT_EQ(Sent().list_type, 9);
  EXPECT_EQ(driver_.Text(kConditionText),
            "在时间范围: 2024-03-01--2024-03-05, 按照【每月总结】模式, 人员范围是: 所有, 账户范围是: 所有, "
            "类别范围是: 所有, 类别包含模式: 本类别+所有子孙类别, 项目范围是: 所有, "
            "项目包含模式: 本项目+所有子孙项目");
  // The shown range is what was typed and survives the next recompute.
  EXPECT_EQ(driver_.Text(kTo), "2024-03-05 23:00");
  driver_.ChooseItem(kMode, kModeYear);
  EXPECT_EQ(Sent().filter.t_to, base::MakeTime(2024, 3, 5, 0, 0, 0) + 86399);
  driver_.Click(kTimed);
  EXPECT_FALSE(driver_.Enabled(kFrom));
  EXPECT_FALSE(driver_.Enabled(kTo));
  EXPECT_EQ(Sent().filter.t_from, 0);
  EXPECT_EQ(Sent().filter.t_to, 0);
}

// Regression: the end field took "2024-12-31 23:00" and came back as
// 2025-01-01 00:00 (the end was sent as the typed time + 86399 and the
// field refilled from it), and the start lost its typed hour at the next
// recompute. Both show what was typed; the start counts from the hour it
// shows, the end through the hour it shows. Then the end counted only the
// hour it showed at 00:00 too, the first hour of its day: an end shown at
// 00:00 counts its day whole again.
TEST_F(QuickStatPageTest, TheTimeFieldsKeepWhatWasTypedAndCountTheWholeEndDayOrThroughItsHour) {
  AddBill(-1, base::MakeTime(2024, 12, 1, 8, 59, 59));  // before the start hour
  const int32_t first = AddBill(-2, base::MakeTime(2024, 12, 1, 9, 0, 0));
  const int32_t morning = AddBill(-3, base::MakeTime(2024, 12, 31, 10, 59, 59));
  const int32_t noon = AddBill(-6, base::MakeTime(2024, 12, 31, 11, 0, 0));
  const int32_t last = AddBill(-4, base::MakeTime(2024, 12, 31, 23, 59, 59));  // the end day's last second
  AddBill(-5, base::MakeTime(2025, 1, 1, 0, 0, 0));
  OpenPage();
  driver_.Click(kTimed);
  driver_.ChooseItem(kMode, kModeDetail);
  const auto listed = [&] {
    const auto* rows = static_cast<const VEC_BillRecord*>(
        pool().GetData(MdClassOf<VEC_BillRecord>(), "CDlgRecentlyBillRecord::m_ListBillRecord"));
    std::vector<int32_t> ids;
    for (const BillRecord& bill : rows->vec_bill_record) ids.push_back(bill.id);
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  const int32_t end_day = base::MakeTime(2024, 12, 31, 0, 0, 0);
  const struct {
    const char8_t* to;
    int32_t t_to;
    std::vector<int32_t> counted;
  } kEnds[] = {
      {u8"2024-12-31 23:00", end_day + 86399, {first, morning, noon, last}},
      {u8"2024-12-31 10:00", end_day + 11 * 3600 - 1, {first, morning}},
      {u8"2024-12-31 00:00", end_day + 86399, {first, morning, noon, last}},  // the whole day
  };
  for (const auto& end : kEnds) {
    const std::string shown = reinterpret_cast<const char*>(end.to);
    SCOPED_TRACE(shown);
    ASSERT_TRUE(driver_.TypeIntoPicker(kFrom, u8"2024-12-01 09:00"));
    ASSERT_TRUE(driver_.TypeIntoPicker(kTo, end.to));
    for (const int mode : {kModeDetail, kModeDay, kModeDetail}) {  // each a recompute
      driver_.ChooseItem(kMode, mode);
      EXPECT_EQ(driver_.Text(kFrom), "2024-12-01 09:00");
      EXPECT_EQ(driver_.Text(kTo), shown);
    }
    EXPECT_EQ(Sent().filter.t_from, base::MakeTime(2024, 12, 1, 9, 0, 0));
    EXPECT_EQ(Sent().filter.t_to, end.t_to);
    EXPECT_EQ(listed(), end.counted);
  }
}

// Regression: an end of 2024-03-02 00:00 counted only the first hour of
// that day: a bill at 10:00 of the end day was left out of the day sums
// and the drill-down while the condition text named the day. A condition
// of whole days set from elsewhere shows its end on the day's 00:00, and
// the page counts that day whole from its fields.
TEST_F(QuickStatPageTest, AnEndShownAt0000CountsItsDayWholeInTheSumsAndTheDrillDown) {
  const int32_t end_day = base::MakeTime(2024, 3, 2, 0, 0, 0);
  const int32_t start_day = AddBill(-1, base::MakeTime(2024, 3, 1, 12, 0, 0));
  const int32_t ten = AddBill(-2, end_day + 10 * 3600);
  const int32_t last_second = AddBill(-3, end_day + 86399);
  AddBill(-4, end_day + 86400);  // the next day
  for (const bool typed : {true, false}) {
    SCOPED_TRACE(typed ? "typed" : "set from a condition of whole days");
    OpenPage();
    if (typed) {
      driver_.Click(kTimed);
      ASSERT_TRUE(driver_.TypeIntoPicker(kFrom, u8"2024-03-01 00:00"));
      ASSERT_TRUE(driver_.TypeIntoPicker(kTo, u8"2024-03-02 00:00"));
    } else {
      View_QuickSummary condition = Sent();
      condition.filter.t_from = end_day - 86400;
      condition.filter.t_to = end_day + 86399;
      user_->set_view_quick_sum(&condition);
      driver_.ChooseItem(kMode, kModeDetail);  // counted anew from the fields
      driver_.ChooseItem(kMode, kModeDay);
    }
    EXPECT_EQ(driver_.Check(kTimed), ui::BST_CHECKED);
    EXPECT_EQ(driver_.Text(kTo), "2024-03-02 00:00");
    EXPECT_EQ(Sent().filter.t_to, end_day + 86399);
    EXPECT_EQ(driver_.Text(kConditionText).rfind("在时间范围: 2024-03-01--2024-03-02, 按照【每日总结】模式", 0), 0u)
        << driver_.Text(kConditionText);
    const auto* sums = static_cast<const VEC_DaySummaryBase*>(
        pool().GetData(MdClassOf<VEC_DaySummaryBase>(), "CDlgRecentlyBillRecord::m_ListDaySummary"));
    ASSERT_NE(sums, nullptr);
    ASSERT_EQ(sums->vec_summary.size(), 2u);
    EXPECT_EQ(sums->vec_summary[1].t_day, end_day);
    EXPECT_EQ(sums->vec_summary[1].count[0] + sums->vec_summary[1].count[1], 2);
    const Opened opened = DrillInto(1070, 1);
    EXPECT_EQ(opened.request.t_to, end_day + 86400);
    EXPECT_EQ(opened.ids, (std::vector<int32_t>{ten, last_second}));
    EXPECT_EQ(DrillInto(1070, 0).ids, std::vector<int32_t>{start_day});
    page_->DestroyWindow();
    page_.reset();
  }
}

// Regression: a date and time typed over a time field kept the date and
// lost the time ("2024-03-05 09:30" counted from 00:00, "23:59" as the end
// through 09:59:59), and keys past the hour changed it. The fields keep
// the typed hour, refuse the rest and say so; a day that does not exist
// leaves the field as it was.
TEST_F(QuickStatPageTest, TheTimeFieldsCountTheHourTypedAndTakeNothingPastIt) {
  OpenPage();
  driver_.Click(kTimed);
  const struct {
    int field;
    const char8_t* typed;
    const char* shown;  // null: as before the typing
    const char* note;
  } kCases[] = {
      {kFrom, u8"2024-03-05 09:30", "2024-03-05 09:00", "本栏只记到小时, 多输入的“30”未取"},
      {kTo, u8"2024-03-06 23:59", "2024-03-06 23:00", "本栏只记到小时, 多输入的“59”未取"},
      {kFrom, u8"2024-03-05 09:307", "2024-03-05 09:00", "本栏只记到小时, 多输入的“307”未取"},
      {kTo, u8"2024-03-06 10:30:45", "2024-03-06 10:00", "本栏只记到小时, 多输入的“30:45”未取"},
      {kTo, u8"2023-02-29 10:00", nullptr, "2023年2月没有29日, 本栏未改"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(reinterpret_cast<const char*>(c.typed));
    const std::string before = driver_.Text(c.field);
    ASSERT_TRUE(driver_.TypeIntoPicker(c.field, c.typed));
    const std::string shown = c.shown != nullptr ? c.shown : before;
    EXPECT_EQ(driver_.Text(c.field), shown);
    EXPECT_EQ(driver_.ToolTip(c.field), c.note);
    const int32_t hour = base::ParseDateTime(shown.c_str());
    if (c.field == kFrom) {
      EXPECT_EQ(Sent().filter.t_from, hour);
    } else {
      EXPECT_EQ(Sent().filter.t_to, hour + 3599);
    }
  }
}

TEST_F(QuickStatPageTest, EachModeShowsOnlyItsListAndSendsItsListType) {
  OpenPage();
  const int32_t types[] = {1, 8, 9, 10, 11, 12};
  for (int mode = kModeDetail; mode <= kModeYear; ++mode) {
    SCOPED_TRACE(mode);
    driver_.ChooseItem(kMode, mode);
    EXPECT_EQ(Sent().list_type, types[mode]);
    EXPECT_EQ(VisibleLists(), std::vector<int>{kModeLists[mode]});
    EXPECT_FALSE(driver_.Visible(kChart));
  }
}

TEST_F(QuickStatPageTest, TheIdSetsFollowTheChoiceAndItsReach) {
  auto id = [&](const char* name) { return user_->get_ptr_bill_type()->GetIdByName(name); };
  const int32_t bonus = AddCategory("奖金", "工资", BT_TYPE_INCOME);
  const int32_t year_end = AddCategory("年终", "奖金", BT_TYPE_INCOME);
  const int32_t breakfast = AddCategory("早餐", "餐饮", BT_TYPE_EXPENSE);
  const int32_t soy_milk = AddCategory("豆浆", "早餐", BT_TYPE_EXPENSE);
  const int32_t salary = id("工资"), food = id("餐饮");
  const int32_t daily = 1;
  const int32_t sub = AddProject("子项目", "日常项目");
  const int32_t subsub = AddProject("孙项目", "子项目");
  OpenPage();
  using Ids = std::vector<int32_t>;
  struct Case {
    const char* category;
    int reach;
    Ids ids;
  };
  const Case categories[] = {
      {"所有", 0, {salary, food, bonus, year_end, breakfast, soy_milk}},
      {"所有", 1, {salary, food}},
      {"所有", 2, {}},
      {"收入类别", 0, {salary, bonus, year_end}},
      {"收入类别", 1, {salary}},
      {"收入类别", 2, {}},
      {"支出类别", 0, {food, breakfast, soy_milk}},
      {"支出类别", 1, {food}},
      {"支出类别", 2, {}},
      {"餐饮", 0, {food, breakfast, soy_milk}},
      {"餐饮", 1, {food, breakfast}},
      {"餐饮", 2, {food}},
  };
  const int32_t roots[] = {-100, -100, -100, -99, -99, -99, -98, -98, -98, food, food, food};
  for (size_t i = 0; i < std::size(categories); ++i) {
    const Case& c = categories[i];
    SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.reach));
    PickTree(kCategory, c.category);
    driver_.ChooseItem(kBtRange, c.reach);
    Ids expected = c.ids;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Sent().filter.vec_bill_type, expected);
    EXPECT_EQ(Sent().filter.bt_root_id, roots[i]);
    EXPECT_EQ(static_cast<int>(Sent().filter.bt_range), c.reach);
  }
  const Case projects[] = {
      {"所有", 0, {daily, sub, subsub}},     {"所有", 1, {daily}},          {"所有", 2, {}},
      {"日常项目", 0, {daily, sub, subsub}}, {"日常项目", 1, {daily, sub}}, {"日常项目", 2, {daily}},
  };
  for (const Case& c : projects) {
    SCOPED_TRACE(std::string(c.category) + " " + std::to_string(c.reach));
    PickTree(kProject, c.category);
    driver_.ChooseItem(kPrjRange, c.reach);
    Ids expected = c.ids;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Sent().filter.vec_project, expected);
    EXPECT_EQ(Sent().filter.prj_root_id, std::string(c.category) == "所有" ? -97 : daily);
  }
}

TEST_F(QuickStatPageTest, PersonAndAccountPicksSendTheirIds) {
  AccPerson other{};
  zel_test::SetText(other.name, "李四");
  ASSERT_EQ(user_->add_acc_person(&other), 0);
  OpenPage();
  AccountingAccount card{};
  zel_test::SetText(card.name, "现金卡");
  ASSERT_EQ(user_->add_accounting_ac(&card), 0);  // publishes the accounts
  driver_.ChooseItem(kPerson, ItemOf(kPerson, "李四"));
  EXPECT_EQ(Sent().filter.person, user_->get_ptr_acc_person()->GetIdByName("李四"));
  driver_.ChooseItem(kAccount, ItemOf(kAccount, "现金卡"));
  EXPECT_EQ(Sent().filter.accounting_account, user_->get_ptr_accounting_ac()->GetIdByName("现金卡"));
  EXPECT_NE(Sent().filter.accounting_account, 0);
  driver_.ChooseItem(kPerson, 0);
  EXPECT_EQ(Sent().filter.person, 0);
  EXPECT_NE(driver_.Text(kConditionText).find("人员范围是: 所有, 账户范围是: 现金卡"), std::string::npos);
}

TEST_F(QuickStatPageTest, AMonthRowOpensTheBillsOfItsMonth) {
  const int32_t february = AddBill(-3, base::MakeTime(2024, 2, 10, 8, 0, 0));
  AddBill(-4, base::MakeTime(2024, 3, 2, 8, 0, 0));
  OpenPage();
  driver_.ChooseItem(kMode, kModeMonth);
  ASSERT_EQ(driver_.ListCell(1071, 1, 0).empty(), false);
  const Opened opened = DrillInto(1071, 0);
  EXPECT_EQ(opened.caption, "2024-02 当月的账单");
  EXPECT_EQ(opened.request.t_from, base::MakeTime(2024, 2, 1, 0, 0, 0));
  EXPECT_EQ(opened.request.t_to, base::MakeTime(2024, 3, 1, 0, 0, 0));
  EXPECT_EQ(opened.ids, std::vector<int32_t>{february});
  // The pop-up's list left the pool with its window.
  EXPECT_FALSE(pool().HasData(MdClassOf<VEC_BillRecord>(), "CDlgPopBRList::m_ListBillRecord"));
  EXPECT_EQ(ui::UiFormLint::Check(514), std::vector<std::string>{});
}

TEST_F(QuickStatPageTest, AHalfYearRowInSeptemberIsTheSecondHalf) {
  AddBill(-3, base::MakeTime(2024, 9, 15, 8, 0, 0));
  OpenPage();
  driver_.ChooseItem(kMode, kModeHalfYear);
  const Opened opened = DrillInto(1175, 0);
  EXPECT_EQ(opened.caption, "2024年, 【下半年】的账单");
  EXPECT_EQ(opened.request.t_from, base::MakeTime(2024, 7, 1, 0, 0, 0));
  EXPECT_EQ(opened.request.t_to, base::MakeTime(2025, 1, 1, 0, 0, 0));
  EXPECT_EQ(opened.ids.size(), 1u);
}

TEST_F(QuickStatPageTest, ADayRowListsExactlyTheBillsItsSumCounted) {
  AccPerson other{};
  zel_test::SetText(other.name, "李四");
  ASSERT_EQ(user_->add_acc_person(&other), 0);
  const int32_t day = base::MakeTime(2024, 3, 2, 0, 0, 0);
  const int32_t counted = AddBill(-5, day + 3600);
  const int32_t counted_late = AddBill(-6, day + 86399);
  AddBill(-7, day + 7200, "李四");  // another person
  AddBill(8, day + 9000);           // income
  AddBill(-9, day + 86400);         // the next day
  AddBill(-1, day - 1);             // the day before
  OpenPage();
  driver_.ChooseItem(kPerson, ItemOf(kPerson, "张三"));
  PickTree(kCategory, "支出类别");
  const auto* sums = static_cast<const VEC_DaySummaryBase*>(
      pool().GetData(MdClassOf<VEC_DaySummaryBase>(), "CDlgRecentlyBillRecord::m_ListDaySummary"));
  ASSERT_NE(sums, nullptr);
  ASSERT_EQ(sums->vec_summary.size(), 3u);
  ASSERT_EQ(sums->vec_summary[1].t_day, day);
  const int counted_by_sum = sums->vec_summary[1].count[0] + sums->vec_summary[1].count[1];
  const Opened opened = DrillInto(1070, 1);
  EXPECT_EQ(opened.caption, "2024-03-02 【星期六】当天的账单");
  EXPECT_EQ(opened.ids, (std::vector<int32_t>{counted, counted_late}));
  EXPECT_EQ(static_cast<int>(opened.ids.size()), counted_by_sum);
}

// The drill-down once took the row's whole period and listed bills the
// condition's start and end had left out of the row's sum. Both once left
// out a bill at the end day's last second too.
TEST_F(QuickStatPageTest, EachModesDrillDownKeepsToTheConditionsRange) {
  const int32_t day = base::MakeTime(2024, 3, 2, 0, 0, 0);
  AddBill(-1, day + 8 * 3600);  // before the start hour
  const int32_t counted = AddBill(-2, day + 10 * 3600);
  const int32_t last_second = AddBill(-3, day + 86399);  // the end day's last second counts
  AddBill(-5, day + 86400);                              // the next day does not
  AddBill(-4, base::MakeTime(2024, 3, 5, 8, 0, 0));      // a later day of the period
  OpenPage();
  driver_.Click(kTimed);
  const struct {
    int mode;
    int list;
    const char* item;
  } modes[] = {
      {kModeDay, 1070, "CDlgRecentlyBillRecord::m_ListDaySummary"},
      {kModeMonth, 1071, "CDlgRecentlyBillRecord::m_ListMonthSummary"},
      {kModeQuarter, 1174, "CDlgRecentlyBillRecord::m_ListQuarterSummary"},
      {kModeHalfYear, 1175, "CDlgRecentlyBillRecord::m_ListHalfYearSummary"},
      {kModeYear, 1073, "CDlgRecentlyBillRecord::m_ListYearSummary"},
  };
  for (const auto& m : modes) {
    SCOPED_TRACE(m.item);
    driver_.ChooseItem(kMode, m.mode);
    ASSERT_TRUE(driver_.SetPickerText(kTo, "2024-03-02 23:00"));
    driver_.SetPickerText(kFrom, "2024-03-02 09:00");
    ASSERT_EQ(Sent().filter.t_from, day + 9 * 3600);
    ASSERT_EQ(Sent().filter.t_to, day + 86399);
    const Opened opened = DrillInto(m.list, 0);
    EXPECT_EQ(opened.request.t_from, day + 9 * 3600);
    EXPECT_EQ(opened.request.t_to, day + 86400);
    EXPECT_EQ(opened.ids, (std::vector<int32_t>{counted, last_second}));
    EXPECT_EQ(static_cast<int>(opened.ids.size()), CountedByFirstRow(m.mode, m.item));
  }
  // The detail mode lists the same bills.
  driver_.ChooseItem(kMode, kModeDetail);
  ASSERT_TRUE(driver_.SetPickerText(kTo, "2024-03-02 23:00"));
  driver_.SetPickerText(kFrom, "2024-03-02 09:00");
  ASSERT_EQ(Sent().filter.t_from, day + 9 * 3600);
  const auto* rows = static_cast<const VEC_BillRecord*>(
      pool().GetData(MdClassOf<VEC_BillRecord>(), "CDlgRecentlyBillRecord::m_ListBillRecord"));
  ASSERT_NE(rows, nullptr);
  std::vector<int32_t> listed;
  for (const BillRecord& bill : rows->vec_bill_record) listed.push_back(bill.id);
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<int32_t>{counted, last_second}));
}

TEST_F(QuickStatPageTest, TheDetailModeListsTheMatchingBillsAndOpensOne) {
  AddBill(-3, base::MakeTime(2024, 2, 10, 8, 0, 0));
  const int32_t income = AddBill(7, base::MakeTime(2024, 2, 11, 8, 0, 0));
  OpenPage();
  driver_.ChooseItem(kMode, kModeDetail);
  PickTree(kCategory, "收入类别");
  const auto* rows = static_cast<const VEC_BillRecord*>(
      pool().GetData(MdClassOf<VEC_BillRecord>(), "CDlgRecentlyBillRecord::m_ListBillRecord"));
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->vec_bill_record.size(), 1u);
  EXPECT_EQ(rows->vec_bill_record[0].id, income);
  int32_t shown = 0;
  driver_.ExpectDialog(152, [&](ui::CUiDialog& dialog) {
    shown = static_cast<CDlgPopBillRecordView&>(dialog).Record().id;
    dialog.EndDialog(ui::IDCANCEL);
  });
  EXPECT_TRUE(driver_.DoubleClickRow(kBills, 0));
  EXPECT_EQ(shown, income);
}

// Regression: a category whose parent no walk from the top leads to was on
// no list and out of the sums. A parent deleted under its child: 2026 收入
// 5001.00 while the accounts counted 5013.34. A parent of the other kind
// (交通 under 奖金, as older builds made): 交通 was under 收入类别 and its
// bills out of 支出类别. A loop (甲 under 乙 under 甲) or a category under
// itself (丙): their bills were out of 所有.
TEST_F(QuickStatPageTest, EveryCategoryIsPickedAndCountedInItsOwnTree) {
  OpenPage();  // listening from the start, as the main window's page does
  const int32_t t2026 = base::MakeTime(2026, 3, 1, 8, 0, 0);
  AddBill(5001, t2026);
  AddBill(-100, t2026 + 60);
  zel_test::MakeOlderCategoryLinks(user_, t2026 + 3600);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);  // loads the set as it was left
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  ASSERT_EQ(user_->get_ptr_bill_record()->Count(), 6);

  ui::CUiTreeView* picker = static_cast<CCheckComboBox*>(driver_.Find(kCategory))->GetTreeCtrl();
  const ui::HTREEITEM income = CCtrlHelper::FindTreeItemByText(*picker, "收入类别", ui::TVI_ROOT);
  const ui::HTREEITEM expense = CCtrlHelper::FindTreeItemByText(*picker, "支出类别", ui::TVI_ROOT);
  ASSERT_NE(income, 0);
  ASSERT_NE(expense, 0);
  for (const char* name : {"加班费", "甲", "乙"}) {
    EXPECT_NE(CCtrlHelper::FindTreeItemByText(*picker, name, income), 0) << name;
    EXPECT_EQ(CCtrlHelper::FindTreeItemByText(*picker, name, expense), 0) << name;
  }
  for (const char* name : {"交通", "丙"}) {
    EXPECT_NE(CCtrlHelper::FindTreeItemByText(*picker, name, expense), 0) << name;
    EXPECT_EQ(CCtrlHelper::FindTreeItemByText(*picker, name, income), 0) << name;
  }
  driver_.ChooseItem(kMode, kModeYear);
  const struct {
    const char* pick;
    double income;
    double expense;
    int bills;
  } kSums[] = {{"所有", 5033.34, -109, 6}, {"收入类别", 5033.34, 0, 3}, {"支出类别", 0, -109, 3}};
  for (const auto& c : kSums) {
    SCOPED_TRACE(c.pick);
    PickTree(kCategory, c.pick);
    const auto* years = static_cast<const VEC_YearSummaryBase*>(
        pool().GetData(MdClassOf<VEC_YearSummaryBase>(), "CDlgRecentlyBillRecord::m_ListYearSummary"));
    ASSERT_NE(years, nullptr);
    ASSERT_EQ(years->vec_summary.size(), 1u);
    EXPECT_NEAR(years->vec_summary[0].d_income, c.income, 1e-6);
    EXPECT_NEAR(years->vec_summary[0].d_expense, c.expense, 1e-6);
    EXPECT_EQ(years->vec_summary[0].count[0] + years->vec_summary[0].count[1], c.bills);
  }
}

// Regression: the page sent the categories and projects 所有 reached when
// the mode was picked, and the user object counted that list again after
// every bill: a bill under a category or project added since stayed out of
// the open page's sums (and 查看参数明细 listed the old ones) until the
// mode was picked again.
TEST_F(QuickStatPageTest, AnOpenPageCountsTheBillsOfANewCategoryAndANewProject) {
  RegisterDialogFactory(kDlgQuickStatDetail, [] { return new CDetailProbe(); });
  const int32_t t2026 = base::MakeTime(2026, 3, 1, 8, 0, 0);
  AddBill(-3, t2026);
  OpenPage();
  driver_.ChooseItem(kMode, kModeYear);
  const char* kYears = "CDlgRecentlyBillRecord::m_ListYearSummary";
  auto shown_row = [&] {
    std::string row;
    for (int column = 0; column < 8; ++column) row += driver_.ListCell(1073, 0, column) + "|";
    return row;
  };
  auto year_expense = [&] {
    const auto* years =
        static_cast<const VEC_YearSummaryBase*>(pool().GetData(MdClassOf<VEC_YearSummaryBase>(), kYears));
    return years != nullptr && years->vec_summary.size() == 1 ? years->vec_summary[0].d_expense : -1.0;
  };
  ASSERT_NEAR(year_expense(), -3, 1e-9);
  ASSERT_NE(shown_row().find("|3.00|"), std::string::npos) << shown_row();

  const int32_t category = AddCategory("新类戊", "", BT_TYPE_EXPENSE);
  AddBill(-5.55, t2026 + 60, "张三", "新类戊");
  EXPECT_NEAR(year_expense(), -8.55, 1e-9);
  EXPECT_EQ(CountedByFirstRow(kModeYear, kYears), 2);
  EXPECT_NE(shown_row().find("|8.55|"), std::string::npos) << shown_row();

  const int32_t project = AddProject("新项目", "");
  BillRecord bill = zel_test::DefaultBill(-2, t2026 + 120);
  zel_test::SetText(bill.project, "新项目");
  ASSERT_EQ(user_->add_bill_record(&bill), 0);
  EXPECT_NEAR(year_expense(), -10.55, 1e-9);
  EXPECT_EQ(CountedByFirstRow(kModeYear, kYears), 3);
  EXPECT_NE(shown_row().find("|10.55|"), std::string::npos) << shown_row();

  // The mode, the choices and the condition text are as they were.
  EXPECT_EQ(driver_.CurSel(kMode), kModeYear);
  EXPECT_EQ(Sent().filter.bt_root_id, -100);
  EXPECT_EQ(Sent().filter.prj_root_id, -97);
  EXPECT_NE(driver_.Text(kConditionText).find("类别范围是: 所有"), std::string::npos) << driver_.Text(kConditionText);
  // 查看参数明细 is handed the categories and projects there are now.
  g_detail = DetailSeen{};
  driver_.Click(kDetailLink);
  ASSERT_EQ(g_detail.runs, 1);
  const std::vector<int32_t>& categories = g_detail.filter.vec_bill_type;
  const std::vector<int32_t>& projects = g_detail.filter.vec_project;
  EXPECT_TRUE(std::binary_search(categories.begin(), categories.end(), category));
  EXPECT_TRUE(std::binary_search(projects.begin(), projects.end(), project));
  // A period's bills are those its sum counted.
  const Opened opened = DrillInto(1073, 0);
  EXPECT_EQ(opened.ids.size(), 3u);
}

// Regression: a category or project chosen on an open page and deleted
// since was taken for the top of its tree when the page counted again (at
// the next change of the set): the page then counted every category of both
// kinds, or every project, bills its choice never reached.
TEST_F(QuickStatPageTest, AChoiceDeletedSinceCountsNothing) {
  const int32_t t2026 = base::MakeTime(2026, 3, 1, 8, 0, 0);
  AddBill(-3, t2026);
  AddBill(7, t2026 + 60, "张三", "工资");
  OpenPage();
  const char* kYears = "CDlgRecentlyBillRecord::m_ListYearSummary";
  const auto years = [&] {
    const auto* sums =
        static_cast<const VEC_YearSummaryBase*>(pool().GetData(MdClassOf<VEC_YearSummaryBase>(), kYears));
    return sums != nullptr ? sums->vec_summary.size() : 99u;
  };
  const auto counted = [&](int mode) {
    const auto* bills = dynamic_cast<ui::CUiListView*>(driver_.Find(kBills));
    if (mode != kModeDetail) return years();
    return bills != nullptr ? static_cast<size_t>(bills->GetItemCount()) : 99u;
  };
  const struct {
    const char* what;
    int picker;
    std::function<int32_t(const char*)> add;
    std::function<int32_t(int32_t)> remove;
  } kChoices[] = {
      {"category", kCategory, [&](const char* name) { return AddCategory(name, "", BT_TYPE_EXPENSE); },
       [&](int32_t id) { return user_->delete_bill_type(id); }},
      {"project", kProject, [&](const char* name) { return AddProject(name, ""); },
       [&](int32_t id) { return user_->delete_project(id); }},
  };
  int made = 0;
  size_t bills = 2;
  for (const auto& choice : kChoices) {
    for (const int mode : {kModeYear, kModeDetail}) {
      SCOPED_TRACE(std::string(choice.what) + (mode == kModeYear ? " 按年统计" : " 明细"));
      const std::string name = "已删" + std::to_string(made++);
      const int32_t id = choice.add(name.c_str());
      PickTree(kCategory, "所有");
      PickTree(kProject, "所有");
      driver_.ChooseItem(kMode, mode);
      ASSERT_EQ(counted(mode), mode == kModeDetail ? bills : 1u);  // every bill
      PickTree(choice.picker, name.c_str());
      driver_.ChooseItem(kMode, mode);  // sent with the choice
      ASSERT_EQ(choice.picker == kCategory ? Sent().filter.bt_root_id : Sent().filter.prj_root_id, id);
      ASSERT_EQ(counted(mode), 0u);
      ASSERT_EQ(choice.remove(id), 0);
      driver_.Flush();
      EXPECT_EQ(counted(mode), 0u);
      // A bill booked since counts no more than before.
      AddBill(-1, t2026 + 120 + made);
      ++bills;
      EXPECT_EQ(counted(mode), 0u);
    }
  }
}

// Regression: once a chosen category, project, person or account was
// deleted, its picker showed an empty text (a person or account picker:
// nothing, or another whose name begins with the deleted one's), and the
// next condition the page sent, at any change on the page, read that as
// 所有: the sums and 明细 counted every bill (or that other person's) again.
// And the next record of that kind, given the deleted one's id, was counted
// for it. The picker shows the choice marked as deleted and the page counts
// nothing of it, whatever is changed next, until another choice is picked.
TEST_F(QuickStatPageTest, AChoiceDeletedSinceStaysShownAndCountsNothingWhateverIsSentNext) {
  const int32_t t2026 = base::MakeTime(2026, 3, 1, 8, 0, 0);
  AddBill(-3, t2026);
  AddBill(7, t2026 + 60, "张三", "工资");
  AccPerson namesake{};  // a person whose name begins with the chosen one's
  zel_test::SetText(namesake.name, "赵六丰");
  ASSERT_EQ(user_->add_acc_person(&namesake), 0);
  AddBill(-4, t2026 + 120, "赵六丰");
  size_t every_bill = 3;
  OpenPage();
  struct Choice {
    int picker;
    const char* name;
    std::function<int32_t(const char*)> add;
    std::function<int32_t(int32_t)> remove;
    void (*file)(BillRecord* bill, const char* name);  // puts a bill under the record `name`
  };
  const Choice kChoices[] = {
      {kCategory, "已删类别", [&](const char* name) { return AddCategory(name, "", BT_TYPE_EXPENSE); },
       [&](int32_t id) { return user_->delete_bill_type(id); },
       [](BillRecord* bill, const char* name) { zel_test::SetText(bill->bill_type, name); }},
      {kProject, "已删项目", [&](const char* name) { return AddProject(name, ""); },
       [&](int32_t id) { return user_->delete_project(id); },
       [](BillRecord* bill, const char* name) { zel_test::SetText(bill->project, name); }},
      {kPerson, "赵六", [&](const char* name) { return AddPerson(name); },
       [&](int32_t id) { return user_->delete_acc_person(id); },
       [](BillRecord* bill, const char* name) { zel_test::SetText(bill->person, name); }},
      {kAccount, "旧卡", [&](const char* name) { return AddAccount(name); },
       [&](int32_t id) { return user_->delete_accounting_ac(id); },
       [](BillRecord* bill, const char* name) { zel_test::SetText(bill->accounting_account, name); }},
  };
  // What a person changes next on the page; each sends the condition again
  // (a refill of the picker sends nothing, the change after it does).
  const struct {
    const char* what;
    std::function<void(const Choice& chosen)> change;
  } kChanges[] = {
      {"类别包含模式", [&](const Choice&) { driver_.ChooseItem(kBtRange, 1), driver_.ChooseItem(kBtRange, 0); }},
      {"项目包含模式", [&](const Choice&) { driver_.ChooseItem(kPrjRange, 2), driver_.ChooseItem(kPrjRange, 0); }},
      {"开始/截止",
       [&](const Choice&) {
         driver_.Click(kTimed);
         driver_.SetPickerText(kFrom, "2026-01-01 00:00");
         driver_.SetPickerText(kTo, "2026-12-31 00:00");
       }},
      {"所有 in the other pickers",
       [&](const Choice& chosen) {
         for (const int other : {kCategory, kProject, kPerson, kAccount}) {
           if (other != chosen.picker) Pick(other, "所有");
         }
       }},
      {"a new record of the deleted one's name, then 开始 off",
       [&](const Choice& chosen) {
         EXPECT_GT(chosen.add(chosen.name), 0);
         driver_.Flush();
         driver_.Click(kTimed);
       }},
  };
  for (const Choice& choice : kChoices) {
    SCOPED_TRACE(choice.name);
    const int32_t id = choice.add(choice.name);
    ASSERT_GT(id, 0);
    driver_.ChooseItem(kMode, kModeDetail);
    ASSERT_EQ(CountedBills(), every_bill);
    Pick(choice.picker, choice.name);
    ASSERT_EQ(SentId(choice.picker), id);
    ASSERT_EQ(CountedBills(), 0u);
    ASSERT_EQ(choice.remove(id), 0);
    driver_.Flush();
    const std::string marked = std::string("已删除：") + choice.name;
    EXPECT_EQ(driver_.Text(choice.picker), marked);
    // The next record of the kind takes the deleted one's id; its bill is
    // not the deleted choice's.
    const std::string next_name = std::string("新") + choice.name;
    ASSERT_EQ(choice.add(next_name.c_str()), id);
    BillRecord bill = zel_test::DefaultBill(-6, t2026 + 180);
    choice.file(&bill, next_name.c_str());
    ASSERT_EQ(user_->add_bill_record(&bill), 0);
    ++every_bill;
    driver_.Flush();
    EXPECT_EQ(CountedBills(), 0u) << "counted again after the next record's bill";
    EXPECT_EQ(driver_.Text(choice.picker), marked);
    for (const int mode : {kModeDetail, kModeYear}) {
      const char* mode_name = mode == kModeYear ? " 按年统计" : " 明细";
      driver_.ChooseItem(kMode, mode);
      EXPECT_EQ(CountedBills(), 0u) << mode_name;
      for (const auto& next : kChanges) {
        next.change(choice);
        EXPECT_EQ(CountedBills(), 0u) << next.what << mode_name;
        EXPECT_EQ(SentId(choice.picker), tables::kQsfGone) << next.what << mode_name;
        EXPECT_EQ(driver_.Text(choice.picker), marked) << next.what << mode_name;
      }
      ASSERT_EQ(choice.remove(RecordId(choice.picker, choice.name)), 0);  // the new one of that name
      driver_.Flush();
    }
    EXPECT_NE(driver_.Text(kConditionText).find(marked), std::string::npos) << driver_.Text(kConditionText);
    // Another choice counts again, and the deleted one leaves the picker.
    Pick(choice.picker, "所有");
    EXPECT_EQ(CountedBills(), every_bill);
    EXPECT_GT(choice.add("另一个"), 0);
    ASSERT_EQ(choice.remove(RecordId(choice.picker, "另一个")), 0);
    driver_.Flush();
    EXPECT_EQ(driver_.Text(choice.picker), "所有");
    if (choice.picker == kPerson || choice.picker == kAccount) {
      EXPECT_EQ(ItemOf(choice.picker, marked.c_str()), static_cast<int>(driver_.Items(choice.picker).size()));
    } else {
      ui::CUiTreeView* tree = static_cast<CCheckComboBox*>(driver_.Find(choice.picker))->GetTreeCtrl();
      EXPECT_EQ(CCtrlHelper::FindTreeItemByText(*tree, marked.c_str(), ui::TVI_ROOT), 0);
    }
  }
}

// A project chosen in one bill book is not in the next: after a switch the
// picker was empty and the next condition sent counted every project of
// the book switched to. It stays the pick, marked as not of this book, and
// counts nothing there; back in its book it is the plain pick again.
TEST_F(QuickStatPageTest, AProjectOfTheBookLeftStaysShownAsSuchAndCountsNothingThere) {
  const int32_t t2026 = base::MakeTime(2026, 3, 1, 8, 0, 0);
  const int32_t balcony = AddProject("阳台", "");
  BillRecord bill = zel_test::DefaultBill(-5, t2026);
  zel_test::SetText(bill.project, "阳台");
  ASSERT_EQ(user_->add_bill_record(&bill), 0);
  AddBill(-3, t2026 + 60);
  BillBook travel{};
  zel_test::SetText(travel.name, "旅行");
  ASSERT_EQ(user_->create_bill_book(&travel), 0);
  OpenPage();
  driver_.ChooseItem(kMode, kModeDetail);
  PickTree(kProject, "阳台");
  ASSERT_EQ(CountedBills(), 1u);
  const auto switch_to = [&](const char* book) {
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->open_bill_book(book), 0);
    driver_.Flush();
  };
  switch_to("旅行");
  AddBill(-2, t2026 + 120);
  EXPECT_EQ(driver_.Text(kProject), "非本账本：阳台");
  for (const int mode : {kModeYear, kModeDetail}) {
    driver_.ChooseItem(kMode, mode);
    EXPECT_EQ(CountedBills(), 0u) << mode;
    EXPECT_EQ(Sent().filter.prj_root_id, balcony);
  }
  switch_to("日常账本");
  EXPECT_EQ(driver_.Text(kProject), "阳台");
  driver_.ChooseItem(kMode, kModeYear);
  driver_.ChooseItem(kMode, kModeDetail);
  EXPECT_EQ(CountedBills(), 1u);
  EXPECT_EQ(Sent().filter.prj_root_id, balcony);
}

// Regression: 所有, 收入类别 and 支出类别 with 仅仅本类别 reach no category (and
// 所有 with 仅仅本项目 no project): the sums counted nothing while 明细, from
// the same condition, listed every bill.
TEST_F(QuickStatPageTest, TheBillListListsWhatTheSumsCountForEveryChoiceAndReach) {
  const int32_t t2026 = base::MakeTime(2026, 3, 1, 8, 0, 0);
  AddCategory("早餐", "餐饮", BT_TYPE_EXPENSE);
  AddProject("子项目", "日常项目");
  AddBill(-3, t2026);
  AddBill(7, t2026 + 60, "张三", "工资");
  AddBill(-2, t2026 + 120, "张三", "早餐");
  BillRecord sub = zel_test::DefaultBill(-1, t2026 + 180);
  zel_test::SetText(sub.project, "子项目");
  ASSERT_EQ(user_->add_bill_record(&sub), 0);
  OpenPage();
  const struct {
    int picker;
    const char* choice;
    int reach;
    size_t bills;
  } kCases[] = {
      {kCategory, "所有", 0, 4},     {kCategory, "所有", 1, 3},     {kCategory, "所有", 2, 0},
      {kCategory, "收入类别", 0, 1}, {kCategory, "收入类别", 2, 0}, {kCategory, "支出类别", 1, 2},
      {kCategory, "支出类别", 2, 0}, {kCategory, "餐饮", 2, 2},     {kCategory, "餐饮", 0, 3},
      {kProject, "所有", 0, 4},      {kProject, "所有", 1, 3},      {kProject, "所有", 2, 0},
      {kProject, "日常项目", 2, 3},  {kProject, "日常项目", 0, 4},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.choice) + " " + std::to_string(c.reach));
    PickTree(kCategory, "所有");
    PickTree(kProject, "所有");
    driver_.ChooseItem(kBtRange, 0);
    driver_.ChooseItem(kPrjRange, 0);
    PickTree(c.picker, c.choice);
    driver_.ChooseItem(c.picker == kCategory ? kBtRange : kPrjRange, c.reach);
    driver_.ChooseItem(kMode, kModeYear);
    EXPECT_EQ(CountedBills(), c.bills) << "按年统计";
    driver_.ChooseItem(kMode, kModeDetail);
    EXPECT_EQ(CountedBills(), c.bills) << "明细";
  }
}

TEST_F(QuickStatPageTest, PeriodTitlesNameTheirPeriod) {
  const struct {
    int32_t list_type;
    int32_t start;
    const char* title;
  } cases[] = {
      {8, base::MakeTime(2024, 3, 3, 0, 0, 0), "2024-03-03 【星期日】当天的账单"},
      {9, base::MakeTime(2024, 12, 1, 0, 0, 0), "2024-12 当月的账单"},
      {10, base::MakeTime(2024, 10, 1, 0, 0, 0), "2024年 【四季度】的账单"},
      {10, base::MakeTime(2024, 1, 1, 0, 0, 0), "2024年 【一季度】的账单"},
      {11, base::MakeTime(2024, 6, 1, 0, 0, 0), "2024年, 【上半年】的账单"},
      {12, base::MakeTime(2023, 1, 1, 0, 0, 0), "2023年的账单"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CDlgRecentlyBillRecord::PeriodTitle(c.list_type, c.start), c.title);
  }
}

TEST_F(QuickStatPageTest, TheDetailLinkHandsTheLastConditionToDialog64) {
  RegisterDialogFactory(kDlgQuickStatDetail, [] { return new CDetailProbe(); });
  g_detail = DetailSeen{};
  OpenPage();
  driver_.Click(kTimed);
  driver_.ChooseItem(kMode, kModeQuarter);
  driver_.Click(kDetailLink);
  EXPECT_EQ(g_detail.runs, 1);
  EXPECT_EQ(g_detail.list_type, 10);
  EXPECT_FALSE(g_detail.show_chart);
  EXPECT_EQ(g_detail.parent, page_.get());
  EXPECT_EQ(g_detail.filter.t_from, Sent().filter.t_from);
  EXPECT_NE(g_detail.filter.t_from, 0);
  EXPECT_EQ(g_detail.filter.vec_bill_type, Sent().filter.vec_bill_type);
  EXPECT_EQ(g_detail.filter.bt_root_id, -100);
}

TEST_F(QuickStatPageTest, TheSumListMenuMarksLargeValuesOnlyInWords) {
  AddBill(-3, base::MakeTime(2024, 2, 10, 8, 0, 0));
  OpenPage();
  driver_.ExpectMenu(32773);
  driver_.ExpectMessageBox("智能标记大值，还未完成", ui::IDOK);
  driver_.RightClickRow(1070, 0);
  driver_.Flush();
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{"智能标记大值，还未完成"});
  const auto menu = driver_.LastMenu();
  ASSERT_GE(menu.size(), 2u);
  EXPECT_EQ(menu[menu.size() - 2].id, 32772);
  driver_.ExpectMenu(32772);
  driver_.RightClickRow(1070, 0);
  driver_.Flush();
  EXPECT_EQ(driver_.BoxTexts().size(), 1u);
  EXPECT_TRUE(page_->IsWindow());
}

TEST_F(QuickStatPageTest, AfterAResizeEveryViewSharesTheBillListsPlace) {
  OpenPage();
  driver_.KeyClick(kMode, ui::VK_RETURN);
  driver_.KeyClick(kMode, ui::VK_ESCAPE);
  EXPECT_TRUE(page_->IsWindow());
  const ui::UiRect before = driver_.Rect(kBills);
  const ui::UiRect client = page_->GetClientRect();
  page_->MoveWindow({0, 0, client.right + 100, client.bottom + 100});
  driver_.Flush();
  const ui::UiRect after = driver_.Rect(kBills);
  EXPECT_EQ(after.right - after.left, before.right - before.left + 100);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 100);
  for (int id : {1070, 1071, 1174, 1175, 1073, kChart}) {
    SCOPED_TRACE(id);
    const ui::UiRect rect = driver_.Rect(id);
    EXPECT_EQ(rect.left, after.left);
    EXPECT_EQ(rect.top, after.top);
    EXPECT_EQ(rect.right, after.right);
    EXPECT_EQ(rect.bottom, after.bottom);
  }
  const QImage shot = ui::CUiTestDriver::Grab(*page_);
  EXPECT_EQ(shot.pixelColor(2, 2), QColor(195, 218, 249));
  EXPECT_EQ(ui::UiFormLint::Check(146), std::vector<std::string>{});
  EXPECT_EQ(ui::UiFormLint::CheckLive(*page_, 488, 392), std::vector<std::string>{});
}

}  // namespace
