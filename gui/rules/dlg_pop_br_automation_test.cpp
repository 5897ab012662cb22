// The rule editor and its tabs on a fresh set, driven through their
// controls.

#include "gui/rules/dlg_pop_br_automation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "base/time/local_now.h"
#include "base/time/time_calc.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/testing/user_bills.h"
#include "gui/rules/bra_editor_launch.h"
#include "gui/rules/bra_work_time_rules.h"
#include "gui/rules/testing/rules_fixture.h"
#include "md/gui_src.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/rules/br_automation.h"
#include "ui/controls/ui_static.h"
#include "ui/testing/ui_form_lint.h"

namespace {

using Strings = std::vector<std::string>;

constexpr int kForm = 506;
constexpr int kAdd = 1016;
constexpr int kModify = 1012;
constexpr int kExecute = 1013;
constexpr int kWorkList = 1070;

class RuleEditorTest : public rules_test::RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    AddDlgPopBRAutomation();
    AddDlgTabBraWorkTime();
    AddDlgTabBraExcludeTime();
    AddDlgTabBraPoint();
  }

  // Runs the editor for `rule` (null: new); `drive` acts inside it.
  int Run(const BRAutomation* rule, const std::function<void(CDlgPopBRAutomation&)>& drive) {
    driver_.ExpectDialog(kForm, [&](ui::CUiDialog& dialog) {
      auto& editor = dynamic_cast<CDlgPopBRAutomation&>(dialog);
      driver_.SetTarget(&editor);
      drive(editor);
    });
    return RunRuleEditor(rule);
  }
  const View_PopBRAutomation& View(CDlgPopBRAutomation& editor) { return *editor.CurrentView(); }
  // Adds a schedule from the schedule controls of the editor's first tab.
  void AddSchedule(CDlgPopBRAutomation& editor, int period, const char* from, const char* to) {
    driver_.SetTarget(&editor.WorkPage());
    ASSERT_TRUE(driver_.ChooseItem(1037, period));
    ASSERT_TRUE(driver_.SetPickerText(1219, from));
    ASSERT_TRUE(driver_.SetPickerText(1220, to));
    ASSERT_TRUE(driver_.Click(1202));
    driver_.SetTarget(&editor);
  }
  // Picks the first person and account and the default project and
  // expense category.
  void FillForm() {
    ASSERT_TRUE(driver_.ChooseItem(1033, 0));
    ASSERT_TRUE(driver_.ChooseItem(1034, 0));
    driver_.Click(1043);
    static_cast<CCheckComboBox*>(driver_.Find(1036))->SelectText("日常项目");
    static_cast<CCheckComboBox*>(driver_.Find(1035))->SelectText("餐饮");
  }
  // A stored daily rule whose schedule began `days_ago` days ago, a minute
  // later in the day than now, and ends in a week: `days_ago` points due.
  BRAutomation StoredDailyRule(int days_ago) {
    const int32_t now = base::LocalNow();
    BRAutomation rule = gui_data_test::FutureRule("每日", -3, now);
    rule.vec_time_work[0].t_from = now - days_ago * 86400 + 60;
    rule.vec_time_work[0].t_to = now + 7 * 86400;
    EXPECT_EQ(user_->add_br_automation(&rule), 0);
    return rule;
  }
};

TEST_F(RuleEditorTest, ANewRuleIsStoredOnceItHasASchedule) {
  const int result = Run(nullptr, [&](CDlgPopBRAutomation& editor) {
    EXPECT_EQ(driver_.Text(1071), "日常账本");
    EXPECT_FALSE(driver_.Enabled(kAdd));
    EXPECT_FALSE(driver_.Enabled(kModify));
    EXPECT_FALSE(driver_.Enabled(kExecute));
    AddSchedule(editor, 1, "2030-01-01 10:00", "2030-01-01 12:00");
    const auto& work = View(editor).bra.vec_time_work;
    ASSERT_EQ(work.size(), 1u);
    EXPECT_EQ(work[0].t_from, base::MakeTime(2030, 1, 1, 10, 0, 0));
    EXPECT_EQ(work[0].t_to, base::MakeTime(2030, 1, 1, 12, 0, 1));
    driver_.SetTarget(&editor.WorkPage());
    EXPECT_EQ(driver_.ListCell(kWorkList, 0, 3), "2030-01-01 12:00");
    driver_.SetTarget(&editor);
    EXPECT_TRUE(driver_.Enabled(kAdd));
    EXPECT_FALSE(driver_.Enabled(kModify));
    EXPECT_FALSE(driver_.Enabled(kExecute));
    FillForm();
    ASSERT_TRUE(driver_.TypeText(1224, u8"早餐"));
    driver_.Find(1038)->SetWindowText("");  // it shows 0.00
    ASSERT_TRUE(driver_.TypeText(1038, u8"12.5"));
    driver_.Click(kAdd);
  });
  EXPECT_EQ(result, ui::IDOK);
  const TB_BRAutomation* stored =
      user_->get_ptr_br_automation()->FindByName(user_->get_openned_bill_book()->id, "早餐");
  ASSERT_NE(stored, nullptr);
}

// Regression: a date and time typed over a schedule's or span's time field
// kept the date and lost the time ("2030-01-01 09:30" started the rule at
// 00:00, "23:59" ended it at 09:00), and keys typed past a field's last
// part changed it ("09:307" in the assigned time gave 09:07). The rule
// stores the hours typed (the minutes too where the field shows them),
// and a day that does not exist leaves the field as it was.
TEST_F(RuleEditorTest, TheRuleStoresTheTimesTypedIntoItsTimeFields) {
  const int result = Run(nullptr, [&](CDlgPopBRAutomation& editor) {
    driver_.SetTarget(&editor.WorkPage());
    ASSERT_TRUE(driver_.ChooseItem(1037, BRA_PERIOD_DAY));
    const std::string from_before = driver_.Text(1219);
    ASSERT_TRUE(driver_.TypeIntoPicker(1219, u8"2030-02-29 10:00"));
    EXPECT_EQ(driver_.Text(1219), from_before);
    EXPECT_EQ(driver_.ToolTip(1219), "2030年2月没有29日, 本栏未改");
    ASSERT_TRUE(driver_.TypeIntoPicker(1219, u8"2030-01-01 09:30"));
    ASSERT_TRUE(driver_.TypeIntoPicker(1220, u8"2030-12-31 23:59"));
    EXPECT_EQ(driver_.Text(1219), "2030-01-01 09:00");
    EXPECT_EQ(driver_.Text(1220), "2030-12-31 23:00");
    EXPECT_EQ(driver_.ToolTip(1220), "本栏只记到小时, 多输入的“59”未取");
    ASSERT_TRUE(driver_.Click(1202));
    ASSERT_TRUE(driver_.ChooseItem(1037, BRA_PERIOD_ASSIGN_TIME));
    ASSERT_TRUE(driver_.TypeIntoPicker(1226, u8"2030-01-02 09:307"));
    EXPECT_EQ(driver_.Text(1226), "2030-01-02 09:30");
    ASSERT_TRUE(driver_.Click(1202));
    driver_.SetTarget(&editor);
    ASSERT_TRUE(driver_.ClickTab(1237, 1));
    driver_.SetTarget(&editor.ExcludePage());
    ASSERT_TRUE(driver_.TypeIntoPicker(1221, u8"2030-01-05 09:30"));
    ASSERT_TRUE(driver_.TypeIntoPicker(1222, u8"2030-01-05 18:45"));
    ASSERT_TRUE(driver_.Click(1203));
    driver_.SetTarget(&editor);
    FillForm();
    ASSERT_TRUE(driver_.TypeText(1224, u8"打字的时间"));
    driver_.Find(1038)->SetWindowText("");  // it shows 0.00
    ASSERT_TRUE(driver_.TypeText(1038, u8"12.5"));
    driver_.Click(kAdd);
  });
  EXPECT_EQ(result, ui::IDOK);
  const TB_BRAutomation* stored =
      user_->get_ptr_br_automation()->FindByName(user_->get_openned_bill_book()->id, "打字的时间");
  ASSERT_NE(stored, nullptr);
  ASSERT_EQ(stored->vec_time_work.size(), 2u);
  EXPECT_EQ(stored->vec_time_work[0].t_from, base::MakeTime(2030, 1, 1, 9, 0, 0));
  EXPECT_EQ(stored->vec_time_work[0].t_to, base::MakeTime(2030, 12, 31, 23, 0, 1));
  EXPECT_EQ(stored->vec_time_work[1].t_from, base::MakeTime(2030, 1, 2, 9, 30, 0));
  ASSERT_EQ(stored->vec_time_exclude.size(), 1u);
  EXPECT_EQ(stored->vec_time_exclude[0].t_from, base::MakeTime(2030, 1, 5, 9, 0, 0));
  EXPECT_EQ(stored->vec_time_exclude[0].t_to, base::MakeTime(2030, 1, 5, 18, 0, 1));
}

TEST_F(RuleEditorTest, AnAmountTooSmallIsRefusedAndTheEditorStays) {
  int boxes = 0;
  const int result = Run(nullptr, [&](CDlgPopBRAutomation& editor) {
    AddSchedule(editor, 1, "2030-01-01 10:00", "2030-01-01 12:00");
    FillForm();
    driver_.ExpectMessageBox("超过两位小数", ui::IDOK);
    ASSERT_TRUE(driver_.TypeText(1224, u8"零"));
    driver_.Find(1038)->SetWindowText("");  // it shows 0.00
    ASSERT_TRUE(driver_.TypeText(1038, u8"0.001"));
    driver_.Click(kAdd);
    boxes = static_cast<int>(driver_.BoxTexts().size());
    EXPECT_TRUE(editor.IsRunningModal());
    driver_.CloseBox();
  });
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(result, ui::IDCANCEL);
}

// Regression: an amount that is no finite number was stored as -inf, and
// running the rule booked bills that made the account's balance -inf.
TEST_F(RuleEditorTest, AnAmountThatIsNoFiniteNumberIsRefusedAsTheEntryPageRefusesIt) {
  for (const char8_t* amount : {u8"1e999", u8"inf", u8"nan", u8"-1e400"}) {
    SCOPED_TRACE(reinterpret_cast<const char*>(amount));
    bool stayed = false;
    Run(nullptr, [&](CDlgPopBRAutomation& editor) {
      AddSchedule(editor, 1, "2030-01-01 10:00", "2030-01-01 12:00");
      FillForm();
      ASSERT_TRUE(driver_.TypeText(1224, u8"无穷"));
      driver_.Find(1038)->SetWindowText("");  // it shows 0.00
      ASSERT_TRUE(driver_.TypeText(1038, amount));
      driver_.ExpectMessageBox("不是金额", ui::IDOK);
      driver_.Click(kAdd);
      stayed = editor.IsRunningModal();
      driver_.CloseBox();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(user_->get_ptr_br_automation()->FindByName(user_->get_openned_bill_book()->id, "无穷"), nullptr);
  }
}

// Regression: a person or account picked in the editor and deleted
// elsewhere while it was open made the refilled picker take the first
// record whose name begins with the deleted one's (张三丰 for 张三, 现金账户
// for 现金), and 新增 stored the rule under it without a word; after a
// switch of tabs an emptied picker took the first record of all. The
// picker stays empty and 新增 is refused with the box naming the field.
TEST_F(RuleEditorTest, APickedRecordDeletedElsewhereIsNeverTakenForAnotherRecord) {
  RenameSetPerson("户主");
  AddPersonNamed("张三丰");
  for (const PickedRecordCase& c : PersonAndAccountPicks()) {
    SCOPED_TRACE(c.picked);
    const int32_t picked = c.add();
    std::string shown, after_tabs;
    bool stayed = false;
    Run(nullptr, [&](CDlgPopBRAutomation& editor) {
      AddSchedule(editor, 1, "2030-01-01 10:00", "2030-01-01 12:00");
      FillForm();
      ASSERT_TRUE(driver_.TypeText(1224, u8"午饭"));
      driver_.Find(1038)->SetWindowText("");  // it shows 0.00
      ASSERT_TRUE(driver_.TypeText(1038, u8"12"));
      const Strings items = driver_.Items(c.picker);
      const auto at = std::find(items.begin(), items.end(), c.picked);
      ASSERT_NE(at, items.end());
      ASSERT_TRUE(driver_.ChooseItem(c.picker, static_cast<int>(at - items.begin())));
      ASSERT_EQ(c.remove(picked), 0);
      driver_.Flush();
      shown = driver_.Text(c.picker);
      ASSERT_TRUE(driver_.ClickTab(1237, 1));
      ASSERT_TRUE(driver_.ClickTab(1237, 0));
      after_tabs = driver_.Text(c.picker);
      driver_.ExpectMessageBox(c.box, ui::IDOK);
      driver_.Click(kAdd);
      stayed = editor.IsRunningModal();
      driver_.CloseBox();
    });
    EXPECT_EQ(shown, "");
    EXPECT_EQ(after_tabs, "");
    EXPECT_TRUE(stayed);
    EXPECT_EQ(user_->get_ptr_br_automation()->FindByName(user_->get_openned_bill_book()->id, "午饭"), nullptr);
  }
  EXPECT_EQ(driver_.BoxTexts(),
            (Strings{"还没有选择人员：请在“人员”中选择一个人员。", "还没有选择账户：请在“账户”中选择一个账户。"}));
}

// Regression: 每月 -> 每月最后一天 -> 每周 left no weekday chosen, and the
// schedule stored then could never fire.
TEST_F(RuleEditorTest, AWeeklyScheduleAlwaysHasAWeekday) {
  Run(nullptr, [&](CDlgPopBRAutomation& editor) {
    driver_.SetTarget(&editor.WorkPage());
    ASSERT_TRUE(driver_.ChooseItem(1037, BRA_PERIOD_MONTH));
    ASSERT_TRUE(driver_.ChooseItem(1223, 31));
    EXPECT_EQ(driver_.Text(1223), "每月最后一天");
    ASSERT_TRUE(driver_.ChooseItem(1037, BRA_PERIOD_WEEK));
    EXPECT_EQ(driver_.Text(1223), "星期日");
    ASSERT_TRUE(driver_.SetPickerText(1219, "2030-01-01 10:00"));
    ASSERT_TRUE(driver_.SetPickerText(1220, "2030-03-01 10:00"));
    ASSERT_TRUE(driver_.Click(1202));
    const auto& work = View(editor).bra.vec_time_work;
    ASSERT_EQ(work.size(), 1u);
    EXPECT_EQ(work[0].period, BRA_PERIOD_WEEK);
    EXPECT_EQ(work[0].period_assgin, 0);
    driver_.SetTarget(&editor);
    driver_.CloseBox();
  });
  EXPECT_EQ(driver_.BoxTexts(), Strings{});
}

// Regression: a monthly rule starting in the middle of a month listed that
// month's point, which lies before the rule's start and never runs.
TEST_F(RuleEditorTest, ThePointsTabListsNoPointBeforeTheRulesStart) {
  const time_t now = base::LocalNow();
  std::tm today{};
  gmtime_r(&now, &today);
  // The 15th of next month, 16:00, to three months later.
  const int year = today.tm_year + 1900 + (today.tm_mon + 1) / 12;
  const int month = (today.tm_mon + 1) % 12 + 1;
  auto text = [](int y, int m, int d, int h) {
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:00", y + (m - 1) / 12, (m - 1) % 12 + 1, d, h);
    return std::string(out);
  };
  Run(nullptr, [&](CDlgPopBRAutomation& editor) {
    driver_.SetTarget(&editor.WorkPage());
    ASSERT_TRUE(driver_.ChooseItem(1037, BRA_PERIOD_MONTH));
    ASSERT_TRUE(driver_.ChooseItem(1223, 0));  // the 1st
    driver_.SetTarget(&editor);
    AddSchedule(editor, BRA_PERIOD_MONTH, text(year, month, 15, 16).c_str(), text(year, month + 3, 15, 16).c_str());
    ASSERT_TRUE(driver_.ClickTab(1237, 2));
    CDataListCtrl& list = editor.PointPage().List();
    ASSERT_EQ(list.GetItemCount(), 3);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(list.GetItemText(row, 0), text(year, month + 1 + row, 1, 0));
    driver_.CloseBox();
  });
}

TEST_F(RuleEditorTest, RefusedSchedulesAndSpansChangeNothing) {
  Run(nullptr, [&](CDlgPopBRAutomation& editor) {
    driver_.ExpectMessageBox("错误的有效时间段", ui::IDOK);
    driver_.ExpectMessageBox("错误的排除时间段", ui::IDOK);
    AddSchedule(editor, 1, "2030-01-01 12:00", "2030-01-01 10:00");
    EXPECT_TRUE(View(editor).bra.vec_time_work.empty());
    AddSchedule(editor, 1, "2030-01-01 10:00", "2030-01-01 12:00");
    ASSERT_TRUE(driver_.ClickTab(1237, 1));
    driver_.SetTarget(&editor.ExcludePage());
    ASSERT_TRUE(driver_.SetPickerText(1221, "2030-01-02 10:00"));
    ASSERT_TRUE(driver_.SetPickerText(1222, "2030-01-01 10:00"));
    driver_.Click(1203);
    EXPECT_TRUE(View(editor).bra.vec_time_exclude.empty());
    ASSERT_TRUE(driver_.SetPickerText(1222, "2030-01-03 10:00"));
    driver_.Click(1203);
    ASSERT_EQ(View(editor).bra.vec_time_exclude.size(), 1u);
    EXPECT_EQ(driver_.ListCell(1073, 0, 1), "2030-01-03 10:00");
    driver_.SetTarget(&editor);
    driver_.CloseBox();
  });
  EXPECT_EQ(driver_.BoxTexts(), (Strings{"错误的有效时间段", "错误的排除时间段"}));
}

TEST_F(RuleEditorTest, DeletingRowsOneAndThreeOfFourSchedulesLeavesZeroAndTwo) {
  BRAutomation rule = gui_data_test::FutureRule("四段", -1, base::LocalNow());
  rule.vec_time_work.clear();
  for (int i = 0; i < 4; ++i) {
    BRAWorkTime work{};
    work.period = BRA_PERIOD_DAY;
    work.t_from = base::MakeTime(2030, 1, 1 + i, 0, 0, 0);
    work.t_to = work.t_from + 86400 * 3;
    rule.vec_time_work.push_back(work);
  }
  ASSERT_EQ(user_->add_br_automation(&rule), 0);
  Run(&rule, [&](CDlgPopBRAutomation& editor) {
    driver_.SetTarget(&editor.WorkPage());
    auto* list = static_cast<CDataListCtrl*>(driver_.Find(kWorkList));
    list->SetItemState(-1, 0, ui::LVIS_SELECTED);
    list->SetItemState(1, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    list->SetItemState(3, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    driver_.ExpectMenu(32771);
    ASSERT_TRUE(driver_.RightClickRow(kWorkList, 3));
    driver_.Flush();
    const auto& work = View(editor).bra.vec_time_work;
    ASSERT_EQ(work.size(), 2u);
    EXPECT_EQ(work[0].t_from, rule.vec_time_work[0].t_from);
    EXPECT_EQ(work[1].t_from, rule.vec_time_work[2].t_from);
    driver_.SetTarget(&editor);
    driver_.CloseBox();
  });
}

// Deleting the schedule chosen for 修改 once left the choice on its row,
// so the schedule that moved up into it was chosen and 修改 wrote over it.
TEST_F(RuleEditorTest, ADeletedScheduleLeavesNoneChosenForModify) {
  BRAutomation rule = gui_data_test::FutureRule("三段", -1, base::LocalNow());
  rule.vec_time_work.clear();
  for (int i = 0; i < 3; ++i) {
    BRAWorkTime work{};
    work.period = BRA_PERIOD_DAY;
    work.t_from = base::MakeTime(2030, 1, 1 + i, 0, 0, 0);
    work.t_to = work.t_from + 86400 * 3;
    rule.vec_time_work.push_back(work);
  }
  ASSERT_EQ(user_->add_br_automation(&rule), 0);
  Run(&rule, [&](CDlgPopBRAutomation& editor) {
    driver_.SetTarget(&editor.WorkPage());
    ASSERT_TRUE(driver_.SelectRows(kWorkList, {1}));
    driver_.Flush();
    ASSERT_EQ(View(editor).idx_of_work_time, 1);
    driver_.ExpectMenu(32771);
    ASSERT_TRUE(driver_.RightClickRow(kWorkList, 1));
    driver_.Flush();
    EXPECT_EQ(View(editor).idx_of_work_time, -1);
    EXPECT_EQ(driver_.SelectedRows(kWorkList), std::vector<int>{});
    // The schedule tab's 修改 (its id is the editor's own 修改 too).
    editor.WorkPage().Post(ui::WM_COMMAND, 1012, 0);
    driver_.Flush();
    const auto& work = View(editor).bra.vec_time_work;
    ASSERT_EQ(work.size(), 2u);
    EXPECT_EQ(work[0].t_from, rule.vec_time_work[0].t_from);
    EXPECT_EQ(work[1].t_from, rule.vec_time_work[2].t_from);
    EXPECT_EQ(work[1].t_to, rule.vec_time_work[2].t_to);
    driver_.SetTarget(&editor);
    driver_.CloseBox();
  });
}

TEST_F(RuleEditorTest, IncomeAndExpenseSwitchTheCategoryTreeAndTabsShowOnePage) {
  Run(nullptr, [&](CDlgPopBRAutomation& editor) {
    const auto bt_type = [&] {
      return static_cast<const ComboBillType*>(
                 pool().GetData(MdClassOf<ComboBillType>(), "CDlgPopBRAutomation::ComboBillType"))
          ->bt_type;
    };
    driver_.Click(1043);
    EXPECT_EQ(bt_type(), 65);
    driver_.Click(1042);
    EXPECT_EQ(bt_type(), 64);
    driver_.Click(1043);
    EXPECT_EQ(bt_type(), 65);

    const CDlgBase* pages[] = {&editor.WorkPage(), &editor.ExcludePage(), &editor.PointPage()};
    for (int tab : {2, 1, 0}) {
      SCOPED_TRACE(tab);
      ASSERT_TRUE(driver_.ClickTab(1237, tab));
      for (int page = 0; page < 3; ++page) EXPECT_EQ(pages[page]->IsWindowVisible(), page == tab);
    }
    driver_.CloseBox();
  });
}

TEST_F(RuleEditorTest, ExecuteNowRecordsTheDuePointsAndShowsThemExecuted) {
  const BRAutomation rule = StoredDailyRule(3);
  const int32_t bills_before = user_->get_ptr_bill_record()->Count();
  const int result = Run(&rule, [&](CDlgPopBRAutomation&) {
    driver_.ExpectMessageBox("执行成功，总共【3】笔账单被加入!", ui::IDOK);
    EXPECT_TRUE(driver_.Enabled(kModify));
    EXPECT_TRUE(driver_.Enabled(kExecute));
    driver_.Click(kExecute);
  });
  EXPECT_EQ(result, ui::IDOK);
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), bills_before + 3);

  Run(&rule, [&](CDlgPopBRAutomation& editor) {
    ASSERT_TRUE(driver_.ClickTab(1237, 2));
    driver_.SetTarget(&editor.PointPage());
    // Id 1070 is also the schedule list's: read the points list itself.
    CDataListCtrl& list = editor.PointPage().List();
    EXPECT_EQ(list.GetItemText(0, 1), "已执行");
    EXPECT_EQ(list.GetItemText(0, 2).substr(0, 1), "#");
    EXPECT_EQ(list.GetItemText(2, 1), "已执行");
    EXPECT_EQ(list.GetItemText(3, 1), "未执行");
    driver_.SetTarget(&editor);
    driver_.CloseBox();
  });
}

TEST_F(RuleEditorTest, PreviewEndsAtTheRuleEndAYearOnOrTenThousandPoints) {
  const int32_t now = base::LocalNow();
  const int32_t today = now / 86400 * 86400;
  const int32_t year_on = CBRAutomation::PreviewWindowEnd({}, now);
  const struct {
    const char* name;
    BraPeriod period;
    int32_t from, to;
    size_t count;        // 0: not checked
    int32_t last_limit;  // the last point is at or before it
  } kCases[] = {
      {"daily within the year", BRA_PERIOD_DAY, today + 86400, today + 86400 * 30, 0, today + 86400 * 30 - 1},
      {"daily for three years", BRA_PERIOD_DAY, today + 86400, today + 86400 * 365 * 3, 0, year_on},
      {"hourly from two years ago", BRA_PERIOD_HOUR, today - 86400 * 365 * 2, today + 86400 * 30, 10000, year_on},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    View_PopBRAutomation view;
    BRAWorkTime work{};
    work.period = c.period;
    work.t_from = c.from;
    work.t_to = c.to;
    view.bra.vec_time_work.push_back(work);
    const std::vector<BRAPoint> points = PreviewRulePoints(view, now);
    ASSERT_FALSE(points.empty());
    EXPECT_LE(points.back().t_point, c.last_limit);
    if (c.count != 0) {
      EXPECT_EQ(points.size(), c.count);
    }
  }
}

// Regression: the book's name sat in a label of 224 pixels, which cut a
// name of wide letters to "...". The editor grows to show the open book's
// name whole, its tab control and pages keep their form's places, and it
// cannot be made smaller than that.
TEST_F(RuleEditorTest, TheBooksNameReadsWholeAtTheFormSizeAndTheSmallest) {
  constexpr int kBook = 1071, kTab = 1237;
  const struct {
    const char* book;
    bool grows;
  } kBooks[] = {{"家庭日常开销与旅行度假账本甲乙", false},   // 30 bytes
                {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", true}};  // 31 bytes, the most a name holds
  for (const auto& c : kBooks) {
    SCOPED_TRACE(c.book);
    BillBook book{};
    zel_test::SetText(book.name, c.book);
    ASSERT_EQ(user_->create_bill_book(&book), 0);
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->open_bill_book(c.book), 0);
    Run(nullptr, [&](CDlgPopBRAutomation& editor) {
      EXPECT_EQ(driver_.Text(kBook), c.book);
      auto* label = static_cast<ui::CUiStatic*>(driver_.Find(kBook));
      const ui::UiRect shown = editor.GetClientRect();
      EXPECT_EQ(shown.Width() > 600, c.grows);
      // The form's own size (it stays as it opened), and larger.
      for (const ui::UiRect size : {ui::UiRect{0, 0, 600, 480}, ui::UiRect{0, 0, shown.Width() + 100, 520}}) {
        EXPECT_EQ(ui::UiFormLint::CheckLive(editor, size.Width(), size.Height()), Strings{});
        EXPECT_GE(driver_.Rect(kBook).Width(), label->GetWholeWidth());
        EXPECT_EQ(driver_.Rect(kTab), (ui::UiRect{8, 152, 592, 440}));
        EXPECT_EQ(editor.WorkPage().GetWindowRect().right, driver_.Find(kTab)->GetWindowRect().right);
      }
      EXPECT_EQ(editor.GetClientRect().Width(), shown.Width() + 100);
      editor.EndDialog(ui::IDCANCEL);
    });
  }
}

TEST_F(RuleEditorTest, TheFormsPassTheLint) {
  for (int form : {506, 177, 179, 180}) {
    SCOPED_TRACE(form);
    EXPECT_EQ(ui::UiFormLint::Check(form), Strings{});
  }
}

}  // namespace
