// The field selector: ticks, moves, the chosen captions and its form.

#include "gui/bills/dlg_pop_field_sel.h"

#include <gtest/gtest.h>

#include <memory>

#include "gui/kit/dialog_factory.h"
#include "ui/lists/ui_list_view.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"

namespace {

using Strings = std::vector<std::string>;

constexpr int kForm = 504;
constexpr int kList = 1070;
constexpr int kUp = 1195;
constexpr int kDown = 1196;

class FieldSelTest : public testing::Test {
 protected:
  void SetUp() override { AddDlgPopFieldSel(); }

  // Runs the selector made through the factory over `lists`; `drive` acts
  // inside it. Answers the dialog's result.
  int Run(FieldSelLists* lists, const std::function<void()>& drive) {
    driver_.ExpectDialog(kForm, [&](ui::CUiDialog& dialog) {
      driver_.SetTarget(&dialog);
      drive();
    });
    std::unique_ptr<CDlgBase> made(NewDialogById(kDlgFieldSel));
    auto* selector = dynamic_cast<IFieldSelDialog*>(made.get());
    EXPECT_NE(selector, nullptr);
    return selector != nullptr ? selector->RunFieldSel(lists, nullptr) : -1;
  }
  ui::CUiListView& List() { return *static_cast<ui::CUiListView*>(driver_.Find(kList)); }
  Strings Rows() {
    Strings rows;
    for (int row = 0; row < List().GetItemCount(); ++row) rows.push_back(List().GetItemText(row, 0));
    return rows;
  }
  std::vector<bool> Ticks() {
    std::vector<bool> ticks;
    for (int row = 0; row < List().GetItemCount(); ++row) ticks.push_back(List().GetCheck(row));
    return ticks;
  }

  ui::CUiTestDriver driver_;
};

TEST_F(FieldSelTest, MoveButtonsFollowTheSelection) {
  FieldSelLists lists{{"日期", "金额", "备注"}, {}, {}};
  const struct {
    int row;  // -1: none selected
    bool up;
    bool down;
  } kCases[] = {{-1, false, false}, {0, false, true}, {1, true, true}, {2, true, false}};
  Run(&lists, [&] {
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.row);
      if (c.row >= 0) {
        ASSERT_TRUE(driver_.SelectRows(kList, {c.row}));
      }
      EXPECT_EQ(driver_.Enabled(kUp), c.up);
      EXPECT_EQ(driver_.Enabled(kDown), c.down);
    }
    driver_.Click(ui::IDOK);
  });
}

// 上移 on the first row and 下移 on the last change nothing; a move takes
// the tick along and selects the moved row.
TEST_F(FieldSelTest, MovingUpAndUntickingGivesTheChosenOrder) {
  FieldSelLists lists{{"日期", "金额", "备注"}, {"日期", "金额", "备注"}, {}};
  const int result = Run(&lists, [&] {
    ASSERT_TRUE(driver_.SelectRows(kList, {0}));
    EXPECT_FALSE(driver_.Click(kUp));
    ASSERT_TRUE(driver_.SelectRows(kList, {2}));
    EXPECT_FALSE(driver_.Click(kDown));
    EXPECT_EQ(Rows(), (Strings{"日期", "金额", "备注"}));
    List().SetCheck(0, false);
    ASSERT_TRUE(driver_.SelectRows(kList, {1}));
    ASSERT_TRUE(driver_.Click(kUp));
    EXPECT_EQ(Rows(), (Strings{"金额", "日期", "备注"}));
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(driver_.SelectedRows(kList), std::vector<int>{0});
    ASSERT_TRUE(driver_.Click(kDown));
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, true}));
    ASSERT_TRUE(driver_.Click(kUp));
    List().SetCheck(1, true);
    List().SetCheck(2, false);
    driver_.Click(ui::IDOK);
  });
  EXPECT_EQ(result, ui::IDOK);
  EXPECT_EQ(lists.chosen, (Strings{"金额", "日期"}));
}

// On a sole row 下移 stays enabled, as on any first row, and moves nothing.
TEST_F(FieldSelTest, DownOnASoleRowChangesNothing) {
  FieldSelLists lists{{"日期"}, {"日期"}, {}};
  Run(&lists, [&] {
    ASSERT_TRUE(driver_.SelectRows(kList, {0}));
    ASSERT_TRUE(driver_.Click(kDown));
    EXPECT_EQ(Rows(), Strings{"日期"});
    EXPECT_EQ(driver_.SelectedRows(kList), std::vector<int>{0});
    driver_.Click(ui::IDOK);
  });
  EXPECT_EQ(lists.chosen, Strings{"日期"});
}

TEST_F(FieldSelTest, UntickingEveryRowChoosesNothing) {
  FieldSelLists lists{{"日期", "金额"}, {"日期", "金额"}, {}};
  Run(&lists, [&] {
    List().SetCheck(0, false);
    List().SetCheck(1, false);
    driver_.Click(ui::IDOK);
  });
  EXPECT_EQ(lists.chosen, Strings{});
}

TEST_F(FieldSelTest, CancelLeavesTheChosenListUntouched) {
  FieldSelLists lists{{"日期", "金额"}, {"日期"}, {"旧"}};
  const int result = Run(&lists, [&] { driver_.CloseBox(); });
  EXPECT_EQ(result, ui::IDCANCEL);
  EXPECT_EQ(lists.chosen, Strings{"旧"});
}

// A shown caption ticks the row equal to it, a row it only begins does not
// steal the tick; without an equal row the first that begins with it.
TEST_F(FieldSelTest, AShownCaptionTicksItsOwnRow) {
  FieldSelLists lists{{"收入/支出 次数", "收入", "备注说明"}, {"收入", "备注"}, {}};
  Run(&lists, [&] {
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, true}));
    driver_.Click(ui::IDOK);
  });
  EXPECT_EQ(lists.chosen, (Strings{"收入", "备注说明"}));
}

TEST_F(FieldSelTest, FormPassesTheLint) { EXPECT_EQ(ui::UiFormLint::Check(kForm), Strings{}); }

}  // namespace
