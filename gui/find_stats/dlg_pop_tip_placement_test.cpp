// The bill lists' hover tip with the real statistics tip: a list whose
// layout turns tips on, filled directly with one bill's cells, shows the
// tip just above an account name, never over a comment, opens it leftwards
// at the right edge of the screen, and hides it on a click elsewhere.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gui/data/list_callback_registry.h"
#include "gui/find_stats/dlg_pop_tip.h"
#include "gui/kit/gui_manager.h"
#include "gui/testing/list_test_page.h"
#include "gui/zel_gui_dis_func/lists/bill_list_pop_tip.h"
#include "ui/testing/ui_test_driver.h"

namespace {

using gui_test::kListId;

constexpr int kEdit = 1199;
// Header positions of the shown columns: 账户, 备注, 时间.
constexpr int kAccountPos = 0;
constexpr int kCommentPos = 1;

// The bill list's columns (field index, caption) in the default order.
std::vector<ListColumn_Ex> BillColumns() {
  const struct {
    int index;
    const char* caption;
  } kColumns[] = {{0, "时间"}, {1, "账户"}, {6, "人员"}, {2, "项目"},
                  {3, "科目"}, {4, "收入"}, {5, "支出"}, {7, "备注"}};
  std::vector<ListColumn_Ex> columns;
  for (const auto& c : kColumns) {
    ListColumn_Ex column{};
    column.lc.index = c.index;
    std::strncpy(column.lc.caption, c.caption, sizeof column.lc.caption - 1);
    column.lc.format = 1;
    column.lc.width = 96;
    columns.push_back(column);
  }
  return columns;
}

class BillListPopTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddDlgPopTip();
    RegisterBillListPopTip();
    ASSERT_TRUE(page_.Create(nullptr));
    page_.MoveWindow({100, 300, 520, 600});
    CDataListCtrl& list = page_.list;
    const std::vector<ListColumn_Ex> columns = BillColumns();
    list.SetColumns(columns.data(), static_cast<int>(columns.size()));
    list.ApplyColumnNames({"账户", "备注", "时间"});
    list.InsertItem(0, "现金账户");
    list.SetItemText(0, kCommentPos, "午饭");
    list.SetItemText(0, 2, "2011-08-09");
    // The layout's b_pop_tip, bound by the stored callback name.
    list.SetPopTip(true, gui_data::FindListPopTip("on_br_list_pop_tip"));
    tip_ = GetGuiManager()->GetStatPopupDlg();
    tip_->ShowWindow(ui::SW_HIDE);
    driver_.SetTarget(&page_);
  }
  void TearDown() override { tip_->ShowWindow(ui::SW_HIDE); }

  // Shows the tip for a text at `text` of the list (client coordinates).
  bool ShowFor(int column, const char* text, const ui::UiRect& rect) {
    return on_br_list_pop_tip(0, &page_.list, 0, column, text, &rect);
  }

  ui::CUiTestDriver driver_;
  gui_test::CListTestPage page_;
  CDlgBase* tip_ = nullptr;
};

TEST_F(BillListPopTipTest, RegisteredUnderItsStoredName) {
  EXPECT_EQ(gui_data::FindListPopTip("on_br_list_pop_tip"), &on_br_list_pop_tip);
}

TEST_F(BillListPopTipTest, HoveringAnAccountNameShowsTheTipAboveIt) {
  ui::UiRect cell;
  ASSERT_TRUE(page_.list.GetCellRect(0, kAccountPos, ui::LVIR_LABEL, &cell));
  ASSERT_TRUE(driver_.MoveMouse(kListId, {cell.left + 4, (cell.top + cell.bottom) / 2}));
  ASSERT_TRUE(driver_.FireHover(page_.list));
  ASSERT_TRUE(tip_->IsWindowVisible());
  driver_.SetTarget(tip_);
  EXPECT_EQ(driver_.Text(kEdit), "未找到，类别：账本，关键字：现金账户");
  const ui::UiRect placed = tip_->GetWindowRect();
  const ui::UiPoint text_top = page_.list.ClientToScreen({cell.left, cell.top});
  EXPECT_EQ(placed.bottom, text_top.y + 5);
  EXPECT_GT(placed.left, text_top.x);
  EXPECT_LT(placed.left, text_top.x + cell.Width());
}

TEST_F(BillListPopTipTest, LowerLeftLiesFivePixelsInsideTheTextsTopRight) {
  const ui::UiRect size = tip_->GetWindowRect();
  ASSERT_TRUE(ShowFor(kAccountPos, "现金账户", {20, 30, 100, 46}));
  const ui::UiPoint anchor = page_.list.ClientToScreen({95, 35});
  const ui::UiRect placed = tip_->GetWindowRect();
  EXPECT_EQ(placed, (ui::UiRect{anchor.x, anchor.y - size.Height(), anchor.x + size.Width(), anchor.y}));
  EXPECT_TRUE(tip_->IsWindowVisible());
}

TEST_F(BillListPopTipTest, ACommentShowsNothing) {
  EXPECT_FALSE(ShowFor(kCommentPos, "午饭", {120, 30, 150, 46}));
  EXPECT_FALSE(tip_->IsWindowVisible());
  // Hiding a hidden tip answers false too.
  EXPECT_FALSE(on_br_list_pop_tip(1, &page_.list, 0, kCommentPos, "午饭", nullptr));
}

TEST_F(BillListPopTipTest, AtTheRightEdgeOfTheScreenItOpensLeftwards) {
  page_.MoveWindow({1100, 300, 1520, 600});
  const ui::UiRect size = tip_->GetWindowRect();
  ASSERT_TRUE(ShowFor(kAccountPos, "现金账户", {20, 30, 100, 46}));
  const ui::UiPoint anchor = page_.list.ClientToScreen({95, 35});
  ASSERT_GT(anchor.x + size.Width(), 1280);
  const ui::UiRect placed = tip_->GetWindowRect();
  EXPECT_EQ(placed.right, anchor.x);
  EXPECT_EQ(placed.left, anchor.x - size.Width());
  EXPECT_EQ(placed.bottom, anchor.y);
}

TEST_F(BillListPopTipTest, AClickOnTheTipKeepsItElsewhereHidesIt) {
  ASSERT_TRUE(ShowFor(kAccountPos, "现金账户", {20, 30, 100, 46}));
  driver_.SetTarget(tip_);
  ASSERT_TRUE(driver_.MoveMouse(kEdit, {10, 10}));
  ASSERT_TRUE(driver_.Click(kEdit));
  EXPECT_TRUE(tip_->IsWindowVisible());
  // A key or click the list sees while the cursor rests on the tip.
  EXPECT_FALSE(on_br_list_pop_tip(1, &page_.list, 0, kAccountPos, "现金账户", nullptr));
  EXPECT_TRUE(tip_->IsWindowVisible());

  // The list saw the hover, so it tells the callback of the click.
  driver_.SetTarget(&page_);
  ui::UiRect cell;
  ASSERT_TRUE(page_.list.GetCellRect(0, kAccountPos, ui::LVIR_LABEL, &cell));
  const ui::UiPoint on_text{cell.left + 4, (cell.top + cell.bottom) / 2};
  ASSERT_TRUE(driver_.MoveMouse(kListId, on_text));
  ASSERT_TRUE(driver_.FireHover(page_.list));
  ASSERT_TRUE(tip_->IsWindowVisible());
  const ui::UiPoint below{on_text.x, cell.bottom + 60};
  ASSERT_TRUE(driver_.MoveMouse(kListId, below));
  ASSERT_TRUE(driver_.Press(kListId, below));
  ASSERT_TRUE(driver_.Release(kListId, below));
  EXPECT_FALSE(tip_->IsWindowVisible());
}

}  // namespace
