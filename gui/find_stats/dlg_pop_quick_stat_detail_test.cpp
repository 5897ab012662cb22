// The condition pop-up on a fresh set: the rows of a condition, names that
// wrap onto continuation rows, records that are gone, the list kept inside
// the client area, and its form.

#include "gui/find_stats/dlg_pop_quick_stat_detail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/kit/dialog_factory.h"
#include "tables/views/quick_summary_ranges.h"
#include "ui/lists/ui_list_view.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"

namespace {

using Row = std::pair<std::string, std::string>;
using Rows = std::vector<Row>;

constexpr int kForm = 525;
constexpr int kList = 1070;

int32_t WallClock(int year, int month, int day) {
  struct tm fields {};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  return static_cast<int32_t>(timegm(&fields));
}

class QuickStatDetailTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    AddDlgPopQuickStatDetail();
    OpenBookWith({});
  }

  // Runs the pop-up made through the factory, as the page does; `drive`
  // acts inside it. Answers the dialog's result.
  int Run(const QuickSummaryFilter& filter, int list_type, const std::function<void(ui::CUiDialog&)>& drive) {
    driver_.ExpectDialog(kForm, [&](ui::CUiDialog& dialog) {
      driver_.SetTarget(&dialog);
      drive(dialog);
    });
    std::unique_ptr<CDlgBase> made(NewDialogById(kDlgQuickStatDetail));
    auto* detail = dynamic_cast<IQuickStatDetailDialog*>(made.get());
    EXPECT_NE(detail, nullptr);
    return detail != nullptr ? detail->RunQuickStatDetail(filter, list_type, false, nullptr) : -1;
  }
  // The rows the pop-up lists for `filter`.
  Rows Shown(const QuickSummaryFilter& filter, int list_type) {
    Rows rows;
    Run(filter, list_type, [&](ui::CUiDialog&) {
      auto* list = static_cast<ui::CUiListView*>(driver_.Find(kList));
      for (int row = 0; row < list->GetItemCount(); ++row)
        rows.emplace_back(driver_.ListCell(kList, row, 0), driver_.ListCell(kList, row, 1));
      driver_.CloseBox();
    });
    return rows;
  }

  int32_t AddCategory(const char* name) {
    BillType category{};
    std::snprintf(category.name, sizeof category.name, "%s", name);
    std::snprintf(category.parent_bill_type, sizeof category.parent_bill_type, "%s", "餐饮");
    category.type = BT_TYPE_EXPENSE;
    EXPECT_EQ(user_->add_bill_type(&category), 0);
    return category.id;
  }
  int32_t AddPerson(const char* name) {
    AccPerson person{};
    std::snprintf(person.name, sizeof person.name, "%s", name);
    EXPECT_EQ(user_->add_acc_person(&person), 0);
    return person.id;
  }
  int32_t AddAccount(const char* name) {
    AccountingAccount account{};
    std::snprintf(account.name, sizeof account.name, "%s", name);
    EXPECT_EQ(user_->add_accounting_ac(&account), 0);
    return account.id;
  }

  ui::CUiTestDriver driver_;
};

TEST_F(QuickStatDetailTest, AnEmptyConditionShowsNoLimitOnEveryRow) {
  EXPECT_EQ(Shown(QuickSummaryFilter{}, 9), (Rows{{"开始时间:", "--无--"},
                                                  {"结束时间:", "--无--"},
                                                  {"模式:", "按照【每月总结】模式"},
                                                  {"人员范围:", "所有人员"},
                                                  {"账户范围:", "所有账户"},
                                                  {"收支类别:", ""},
                                                  {"项目范围:", ""}}));
}

TEST_F(QuickStatDetailTest, ShowsTheDaysModeAndNamesOfTheCondition) {
  QuickSummaryFilter filter;
  filter.t_from = WallClock(2024, 3, 1);
  filter.t_to = WallClock(2024, 3, 5) + 86399;
  filter.person = AddPerson("李四");
  filter.accounting_account = AddAccount("现金卡");
  filter.vec_bill_type = {AddCategory("早餐"), AddCategory("午餐")};
  filter.vec_project = {AddProject("装修", "")};
  EXPECT_EQ(Shown(filter, 1), (Rows{{"开始时间:", "2024-03-01"},
                                    {"结束时间:", "2024-03-05"},
                                    {"模式:", "按照【明细显示】模式"},
                                    {"人员范围:", "李四"},
                                    {"账户范围:", "现金卡"},
                                    {"收支类别:", "早餐,午餐"},
                                    {"项目范围:", "装修"}}));
}

TEST_F(QuickStatDetailTest, EachListTypeNamesItsMode) {
  const struct {
    int list_type;
    const char* mode;
  } kCases[] = {{1, "按照【明细显示】模式"},  {8, "按照【每日总结】模式"},  {9, "按照【每月总结】模式"},
                {10, "按照【季度总结】模式"}, {11, "按照【半年总结】模式"}, {12, "按照【年度总结】模式"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.list_type);
    const Rows rows = Shown(QuickSummaryFilter{}, c.list_type);
    ASSERT_GT(rows.size(), 2u);
    EXPECT_EQ(rows[2], (Row{"模式:", c.mode}));
  }
}

// Twelve names of 8 bytes: the row is written when the eighth name takes
// it past 64 bytes (71), the other four continue on an unlabelled row that
// begins with the separator; the project label follows.
TEST_F(QuickStatDetailTest, LongNameListsWrapPast64Bytes) {
  QuickSummaryFilter filter;
  std::string first_row;
  std::string second_row;
  for (int i = 1; i <= 12; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "类别项%02d", i);
    ASSERT_EQ(std::string(name).size(), 8u);
    filter.vec_bill_type.push_back(AddCategory(name));
    std::string& row = i <= 8 ? first_row : second_row;
    if (i > 1) row += ",";
    row += name;
  }
  const Rows rows = Shown(filter, 8);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(first_row.size(), 71u);
  EXPECT_EQ(rows[5], (Row{"收支类别:", first_row}));
  EXPECT_EQ(rows[6], (Row{"", second_row}));
  EXPECT_EQ(rows[7], (Row{"项目范围:", ""}));
}

// A record deleted (or never there) since the page sent its condition shows
// its id, so the row still says which record the condition holds.
TEST_F(QuickStatDetailTest, ARecordThatIsGoneShowsItsId) {
  const int32_t kept = AddCategory("早餐");
  const int32_t gone = AddCategory("夜宵");
  ASSERT_EQ(user_->delete_bill_type(gone), 0);
  QuickSummaryFilter filter;
  filter.person = 901;
  filter.accounting_account = 902;
  filter.vec_bill_type = {kept, gone};
  filter.vec_project = {903};
  const Rows rows = Shown(filter, 8);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[3], (Row{"人员范围:", "#901"}));
  EXPECT_EQ(rows[4], (Row{"账户范围:", "#902"}));
  EXPECT_EQ(rows[5], (Row{"收支类别:", "早餐,#" + std::to_string(gone)}));
  EXPECT_EQ(rows[6], (Row{"项目范围:", "#903"}));
}

// A choice the page holds as deleted since it was picked (it counts no
// bill) reads as deleted, not as the number that stands for it.
TEST_F(QuickStatDetailTest, AChoiceDeletedSinceShowsAsDeleted) {
  QuickSummaryFilter filter;
  filter.person = tables::kQsfGone;
  filter.accounting_account = tables::kQsfGone;
  filter.bt_root_id = tables::kQsfGone;
  filter.vec_bill_type = {tables::kQsfGone};
  filter.prj_root_id = tables::kQsfGone;
  filter.vec_project = {tables::kQsfGone};
  const Rows rows = Shown(filter, 8);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[3], (Row{"人员范围:", "（已删除）"}));
  EXPECT_EQ(rows[4], (Row{"账户范围:", "（已删除）"}));
  EXPECT_EQ(rows[5], (Row{"收支类别:", "（已删除）"}));
  EXPECT_EQ(rows[6], (Row{"项目范围:", "（已删除）"}));
}

TEST_F(QuickStatDetailTest, TheListStaysFivePixelsInsideTheClientArea) {
  const int result = Run(QuickSummaryFilter{}, 8, [&](ui::CUiDialog& dialog) {
    for (int grow : {0, 120}) {
      SCOPED_TRACE(grow);
      if (grow != 0) {
        const ui::UiRect window = dialog.GetWindowRect();
        dialog.MoveWindow({window.left, window.top, window.right + grow, window.bottom + grow});
      }
      const ui::UiRect client = dialog.GetClientRect();
      const ui::UiRect list = driver_.Rect(kList);
      EXPECT_EQ(list.left, 5);
      EXPECT_EQ(list.top, 5);
      EXPECT_EQ(list.right, client.Width() - 5);
      EXPECT_EQ(list.bottom, client.Height() - 5);
    }
    driver_.CloseBox();
  });
  EXPECT_EQ(result, ui::IDCANCEL);
}

// The two columns once kept the 20 and 60 pixels they were made with in a
// list some 390 wide, so neither a caption nor a value could be read: each
// row's caption and value are painted whole.
TEST_F(QuickStatDetailTest, EveryCaptionAndValueIsPaintedWhole) {
  Run(QuickSummaryFilter{}, 8, [&](ui::CUiDialog&) {
    driver_.Flush();
    auto* list = static_cast<ui::CUiListView*>(driver_.Find(kList));
    std::vector<std::string> painted;
    for (const auto& text : ui::CUiTestDriver::PaintedTexts(*list)) painted.push_back(text.text);
    ASSERT_GT(list->GetItemCount(), 0);
    for (int row = 0; row < list->GetItemCount(); ++row) {
      for (int column : {0, 1}) {
        const std::string cell = driver_.ListCell(kList, row, column);
        if (cell.empty()) continue;  // an empty cell paints nothing
        EXPECT_NE(std::find(painted.begin(), painted.end(), cell), painted.end()) << "row " << row << ": " << cell;
      }
    }
    driver_.CloseBox();
  });
}

TEST_F(QuickStatDetailTest, TheFormPassesTheLint) {
  EXPECT_EQ(ui::UiFormLint::Check(kForm), std::vector<std::string>{});
}

}  // namespace
