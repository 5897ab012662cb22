// On 记支出: three bills recorded, the middle one chosen and deleted, then
// 删除 pressed again. Only the chosen bill goes; the form lets it go with
// it, and the bills that moved up keep every value.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "biz_fa_src/user/object/zel_user.h"
#include "gui/e2e/testing/e2e_run_data.h"
#include "gui/e2e/testing/e2e_session.h"
#include "gui/kit/dlg_base.h"
#include "gui/shell/main_frame.h"
#include "gui/zel_gui_dis_func/lists/bill_list_commands.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "tables/bill_file/tb_bill_record.h"
#include "ui/lists/ui_list_view.h"

namespace gui_e2e {

namespace {

constexpr int kEditMoney = 1038, kEditComment = 1005, kBtnAdd = 1016, kBtnModify = 1025, kBtnDelete = 1011,
              kBillList = 1041;

// Every stored bill by id, as its bytes.
std::map<int32_t, std::string> StoredBills() {
  std::vector<TB_BillRecord> bills;
  g_curUser->get_ptr_bill_record()->GetAll(&bills);
  std::map<int32_t, std::string> stored;
  for (const TB_BillRecord& bill : bills)
    stored[bill.id] = std::string(reinterpret_cast<const char*>(&bill), sizeof bill);
  return stored;
}

// The row of the bill list with a cell reading `memo`; -1 when none.
int RowOfMemo(ui::CUiTestDriver& d, const char* memo) {
  const auto* list = dynamic_cast<ui::CUiListView*>(d.Find(kBillList));
  for (int row = 0; list != nullptr && row < list->GetItemCount(); ++row) {
    for (int column = 0; column < list->GetColumnCount(); ++column)
      if (d.ListCell(kBillList, row, column) == memo) return row;
  }
  return -1;
}

}  // namespace

void DeleteTheMiddleBill(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  ASSERT_NE(g_curUser, nullptr);
  ASSERT_TRUE(s.ClickNav(kNavExpense));
  CDlgBase* page = s.PageWith(1, kEditMoney);
  ASSERT_NE(page, nullptr);
  const char* const memos[] = {kDeleteMemos[0], kDeleteMemos[1], kDeleteMemos[2]};
  for (const char* memo : memos) {
    s.FillExpense("3.21", memo);
    EXPECT_TRUE(d.Click(kBtnAdd));
    d.Flush();
  }
  const std::map<int32_t, std::string> before = StoredBills();
  const int middle = RowOfMemo(d, memos[1]);
  ASSERT_GE(middle, 0);
  ASSERT_TRUE(d.SelectRows(kBillList, {middle}));
  d.Flush();
  EXPECT_EQ(d.Text(kEditComment), memos[1]);

  d.ExpectMessageBox("你是否确定要删除选定的 1 条记录?", ui::IDOK);
  EXPECT_TRUE(d.Click(kBtnDelete));
  d.Flush();
  const std::map<int32_t, std::string> after = StoredBills();
  EXPECT_EQ(after.size(), before.size() - 1);
  EXPECT_EQ(RowOfMemo(d, memos[1]), -1);
  // Nothing is chosen, and the form lets the deleted bill go.
  EXPECT_EQ(d.SelectedRows(kBillList), std::vector<int>{});
  EXPECT_FALSE(d.Enabled(kBtnDelete));
  EXPECT_FALSE(d.Enabled(kBtnModify));
  EXPECT_EQ(d.Text(kEditComment), "");
  s.Snap("10a-middle-bill-deleted", *s.frame);

  // 删除 again: its button is off, and the list's 删除选中项 has nothing
  // chosen to delete.
  EXPECT_FALSE(d.Click(kBtnDelete));
  page->Post(ui::WM_COMMAND, kCmdBillListDelete, 0);
  d.Flush();
  EXPECT_EQ(StoredBills(), after);
  for (const auto& [id, bill] : after) EXPECT_EQ(bill, before.at(id)) << id;
  EXPECT_GE(RowOfMemo(d, memos[0]), 0);
  EXPECT_GE(RowOfMemo(d, memos[2]), 0);
}

}  // namespace gui_e2e
