// On 记支出: a demo bill chosen, its amount changed and 修改 pressed, then
// 记支出 and 记收入 clicked in the navigation tree, which start a new bill
// each and leave the chosen one as stored. Chosen again, it shows the
// amount as stored, and 修改 again stores it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "biz_fa_src/user/object/zel_user.h"
#include "gui/e2e/testing/e2e_run_data.h"
#include "gui/e2e/testing/e2e_session.h"
#include "gui/kit/dlg_base.h"
#include "gui/shell/main_frame.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/master/tb_bill_type.h"
#include "ui/lists/ui_list_view.h"

namespace gui_e2e {

namespace {

constexpr int kEditMoney = 1038, kBtnModify = 1025, kBillList = 1041, kCommentColumn = 7;

}  // namespace

void ExpectTheEditStored() {
  const TB_BillRecord* bill = TheEditedDemoBill();
  ASSERT_NE(bill, nullptr);
  EXPECT_DOUBLE_EQ(bill->money, kEditedMoney);
  const TB_BillType* category = g_curUser->get_ptr_bill_type()->FindById(bill->bill_type);
  ASSERT_NE(category, nullptr);
  EXPECT_STREQ(category->name, kEditCategory);
}

void EditABillThroughTheTree(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  ASSERT_NE(g_curUser, nullptr);
  ASSERT_TRUE(s.ClickNav(kNavExpense));
  ASSERT_NE(s.PageWith(1, kEditMoney), nullptr);
  const auto* list = dynamic_cast<ui::CUiListView*>(d.Find(kBillList));
  ASSERT_NE(list, nullptr);
  int row = -1;
  for (int r = 0; r < list->GetItemCount() && row < 0; ++r) {
    if (d.ListCell(kBillList, r, kCommentColumn) == kEditMemo) row = r;
  }
  ASSERT_GE(row, 0);
  const size_t boxes = d.BoxTexts().size();
  ASSERT_TRUE(d.SelectRows(kBillList, {row}));
  d.Flush();
  EXPECT_EQ(d.Text(kEditMoney), "18.00");
  d.Find(kEditMoney)->SetWindowText(kEditedAmount);
  EXPECT_TRUE(d.Click(kBtnModify));
  d.Flush();
  ExpectTheEditStored();
  // Each starts a new bill: no row stays chosen, 修改 is off.
  for (int key : {kNavExpense, kNavIncome, kNavExpense}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(s.ClickNav(key));
    ASSERT_NE(s.PageWith(1, kEditMoney), nullptr);
    EXPECT_EQ(d.SelectedRows(kBillList), std::vector<int>{});
    EXPECT_FALSE(d.Enabled(kBtnModify));
  }
  ExpectTheEditStored();
  ASSERT_TRUE(d.SelectRows(kBillList, {row}));
  d.Flush();
  EXPECT_EQ(d.Text(kEditMoney), kEditedAmount);
  EXPECT_EQ(PaintedTextsOf(d, kEditMoney), std::vector<std::string>{kEditedAmount});
  s.Snap("10b-edited-bill", *s.frame);
  EXPECT_TRUE(d.Click(kBtnModify));
  d.Flush();
  EXPECT_EQ(d.BoxTexts().size(), boxes);  // 修改 was taken without a word
  ExpectTheEditStored();
}

}  // namespace gui_e2e
