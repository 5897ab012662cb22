// On 记支出: the entry page acts on the bill it shows, and shows what is
// stored after a change made anywhere.
//  - A 新增 from a chosen row, then 修改 and 删除: they act on the new bill;
//    the row's bill stays as it was.
//  - The chosen bill changed in the bill pop-up of the quick statistics'
//    drill-down: back on 记账 the form shows the change, and 修改 stores it
//    as shown, not the values the form had before.
//  - The chosen bill's category renamed on its page: the 记账 list and
//    form show the new name, and 修改 takes it.

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "biz_fa_src/user/object/zel_user.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/e2e/testing/e2e_run_data.h"
#include "gui/e2e/testing/e2e_session.h"
#include "gui/kit/dlg_base.h"
#include "gui/shell/main_frame.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/master/tb_bill_type.h"
#include "ui/lists/ui_list_view.h"
#include "ui/lists/ui_tree_view.h"

namespace gui_e2e {

namespace {

// The entry page.
constexpr int kEditMoney = 1038, kEditComment = 1005, kComboBillType = 1035;
constexpr int kBtnAdd = 1016, kBtnModify = 1025, kBtnDelete = 1011, kBillList = 1041;
constexpr int kCategoryColumn = 4, kExpenseColumn = 6;
// The quick statistics page, its drill-down and the bill pop-up.
constexpr int kStatMode = 1019, kStatMonthList = 1071, kStatModeMonth = 2;
constexpr int kDrillDownForm = 514, kPopupForm = 152, kPopupModify = 1012;
// The expense category page.
constexpr int kCategoryPage = 13, kCategoryName = 1004, kCategoryTree = 1021, kCategoryModify = 1012;

std::string BytesOf(const TB_BillRecord& bill) {
  return std::string(reinterpret_cast<const char*>(&bill), sizeof bill);
}

// The entry page with the chosen demo bill's row selected.
void ChooseTheBill(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  ASSERT_TRUE(s.ClickNav(kNavExpense));
  ASSERT_NE(s.PageWith(1, kEditMoney), nullptr);
  const int row = FirstRowWith(d, kBillList, kEditMemo);
  ASSERT_GE(row, 0);
  ASSERT_TRUE(d.SelectRows(kBillList, {row}));
  d.Flush();
  ASSERT_EQ(d.Text(kEditComment), kEditMemo);
}

// The month row of the quick statistics that holds `t_time`'s month.
std::string MonthLabel(int32_t t_time) {
  const time_t value = t_time;
  struct tm fields {};
  gmtime_r(&value, &fields);
  char label[32];
  std::snprintf(label, sizeof label, "%04d年 %02d月", fields.tm_year + 1900, fields.tm_mon + 1);
  return label;
}

// Renames expense category `from` to `to` on its page.
void RenameCategory(Session& s, const char* from, const char* to) {
  ui::CUiTestDriver& d = s.driver();
  ASSERT_TRUE(s.ClickNav(kNavExpenseTypes));
  CDlgBase* page = s.PageWith(kCategoryPage, kCategoryName);
  ASSERT_NE(page, nullptr);
  auto* tree = dynamic_cast<ui::CUiTreeView*>(d.Find(kCategoryTree));
  ASSERT_NE(tree, nullptr);
  const ui::HTREEITEM item = CCtrlHelper::FindTreeItemByText(*tree, from, ui::TVI_ROOT);
  ASSERT_NE(item, 0u) << from;
  ASSERT_TRUE(d.ClickTreeItem(kCategoryTree, item, ui::TVHT_ONITEMLABEL));
  d.Flush();
  ASSERT_EQ(d.Text(kCategoryName), from);
  d.Find(kCategoryName)->SetWindowText(to);
  ASSERT_TRUE(d.Click(kCategoryModify));
  d.Flush();
  ASSERT_NE(g_curUser->get_ptr_bill_type()->FindByName(to), nullptr) << to;
}

}  // namespace

void AddThenModify(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  ASSERT_NE(g_curUser, nullptr);
  ChooseTheBill(s);
  const TB_BillRecord* chosen = TheEditedDemoBill();
  ASSERT_NE(chosen, nullptr);
  const std::string before = BytesOf(*chosen);
  const size_t boxes = d.BoxTexts().size();
  d.Find(kEditMoney)->SetWindowText("99");
  d.Find(kEditComment)->SetWindowText("newbill");
  EXPECT_TRUE(d.Click(kBtnAdd));
  d.Flush();
  EXPECT_EQ(d.SelectedRows(kBillList), std::vector<int>{FirstRowWith(d, kBillList, "newbill")});
  d.Find(kEditComment)->SetWindowText("newbill2");
  EXPECT_TRUE(d.Click(kBtnModify));
  d.Flush();
  ASSERT_NE(TheEditedDemoBill(), nullptr);
  EXPECT_EQ(BytesOf(*TheEditedDemoBill()), before);  // the row the add started from
  EXPECT_EQ(RowsWith(d, kBillList, "newbill", CellMatch::kWhole), 0);
  const int added = FirstRowWith(d, kBillList, "newbill2");
  ASSERT_GE(added, 0);
  EXPECT_EQ(d.ListCell(kBillList, added, kExpenseColumn), "99.00");
  s.Snap("10c-add-then-modify", *s.frame);

  d.ExpectMessageBox("你是否确定要删除选定的 1 条记录?", ui::IDOK);
  EXPECT_TRUE(d.Click(kBtnDelete));
  d.Flush();
  EXPECT_EQ(RowsWith(d, kBillList, "newbill2", CellMatch::kWhole), 0);
  ASSERT_NE(TheEditedDemoBill(), nullptr);
  EXPECT_EQ(BytesOf(*TheEditedDemoBill()), before);
  EXPECT_EQ(d.BoxTexts().size(), boxes + 1);  // the delete's question only
}

void EditThroughTheDrillDown(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  ASSERT_NE(g_curUser, nullptr);
  ChooseTheBill(s);
  const std::string shown_before = d.Text(kEditMoney);
  ASSERT_NE(shown_before, "20.75");
  const size_t boxes = d.BoxTexts().size();

  ASSERT_TRUE(s.ClickNav(kNavQuickStats));
  ASSERT_NE(s.PageWith(33, kStatMode), nullptr);
  EXPECT_TRUE(d.ChooseItem(kStatMode, kStatModeMonth));
  d.Flush();
  const int month = FirstRowWith(d, kStatMonthList, MonthLabel(TheEditedDemoBill()->t_time));
  ASSERT_GE(month, 0);
  bool edited = false;
  d.ExpectDialog(kDrillDownForm, [&](ui::CUiDialog& drill) {
    d.Flush();
    const int row = FirstRowWith(d, kBillList, kEditMemo);
    if (row >= 0) {
      d.ExpectDialog(kPopupForm, [&](ui::CUiDialog& popup) {
        s.Snap("10d-drill-down-popup", popup);
        d.Find(kEditMoney)->SetWindowText("20.75");
        edited = d.Click(kPopupModify);
      });
      EXPECT_TRUE(d.DoubleClickRow(kBillList, row));
      d.Flush();
    }
    drill.EndDialog(ui::IDCANCEL);
  });
  EXPECT_TRUE(d.DoubleClickRow(kStatMonthList, month));
  d.Flush();
  ASSERT_TRUE(edited);
  EXPECT_DOUBLE_EQ(TheEditedDemoBill()->money, -20.75);

  // Back on 记账: the chosen row and the form show the bill as stored.
  ASSERT_TRUE(s.ClickPageTab("记账"));
  ASSERT_NE(s.PageWith(1, kEditMoney), nullptr);
  EXPECT_EQ(d.SelectedRows(kBillList), std::vector<int>{FirstRowWith(d, kBillList, kEditMemo)});
  EXPECT_EQ(d.Text(kEditMoney), "20.75");
  EXPECT_EQ(PaintedTextsOf(d, kEditMoney), std::vector<std::string>{"20.75"});
  s.Snap("10e-followed-drill-down", *s.frame);
  EXPECT_TRUE(d.Click(kBtnModify));
  d.Flush();
  EXPECT_DOUBLE_EQ(TheEditedDemoBill()->money, -20.75);

  // The amount the later steps expect, put back on the page.
  d.Find(kEditMoney)->SetWindowText(shown_before.c_str());
  EXPECT_TRUE(d.Click(kBtnModify));
  d.Flush();
  EXPECT_EQ(d.BoxTexts().size(), boxes);  // every 修改 was taken without a word
  ExpectTheEditStored();
}

void RenameTheBillsCategory(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  ASSERT_NE(g_curUser, nullptr);
  ChooseTheBill(s);
  const size_t boxes = d.BoxTexts().size();
  const int32_t category = TheEditedDemoBill()->bill_type;
  for (const auto& [from, to] : {std::pair{kEditCategory, "出行"}, std::pair{"出行", kEditCategory}}) {
    SCOPED_TRACE(to);
    RenameCategory(s, from, to);
    ASSERT_TRUE(s.ClickPageTab("记账"));
    ASSERT_NE(s.PageWith(1, kEditMoney), nullptr);
    const int row = FirstRowWith(d, kBillList, kEditMemo);
    ASSERT_GE(row, 0);
    EXPECT_EQ(d.ListCell(kBillList, row, kCategoryColumn), to);
    EXPECT_EQ(RowsWith(d, kBillList, from, CellMatch::kWhole), 0);
    EXPECT_EQ(d.SelectedRows(kBillList), std::vector<int>{row});
    EXPECT_EQ(d.Text(kComboBillType), to);
    if (std::string(to) != kEditCategory) s.Snap("10f-renamed-category", *s.frame);
    EXPECT_TRUE(d.Click(kBtnModify));
    d.Flush();
    EXPECT_EQ(TheEditedDemoBill()->bill_type, category);
  }
  EXPECT_EQ(d.BoxTexts().size(), boxes);
  ExpectTheEditStored();
}

}  // namespace gui_e2e
