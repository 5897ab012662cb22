// On 记支出: a bill of an earlier year, its date and time typed over the
// whole 时间 field with the keyboard, then Tab and 新增. It is stored at the
// time typed (a typed year was once stored as this year), and the next run
// finds it there after the journals were replayed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text/fixed_field.h"
#include "base/time/time_calc.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/e2e/testing/e2e_run_data.h"
#include "gui/e2e/testing/e2e_session.h"
#include "gui/kit/dlg_base.h"
#include "gui/shell/main_frame.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "tables/bill_file/tb_bill_record.h"

namespace gui_e2e {

namespace {

constexpr int kEditMoney = 1038, kTime = 1039, kBtnAdd = 1016, kBillList = 1041;
constexpr int kTimeColumn = 0;

// The stored bill with memo kTypedYearMemo; null when none or several.
const TB_BillRecord* TheTypedYearBill() {
  std::vector<TB_BillRecord> all;
  g_curUser->get_ptr_bill_record()->GetAll(&all);
  const TB_BillRecord* found = nullptr;
  for (const TB_BillRecord& bill : all) {
    if (base::FieldText(bill.comment) != kTypedYearMemo) continue;
    if (found != nullptr) return nullptr;
    found = g_curUser->get_ptr_bill_record()->FindById(bill.id);
  }
  return found;
}

}  // namespace

void ExpectTheTypedYearStored() {
  ASSERT_NE(g_curUser, nullptr);
  const TB_BillRecord* bill = TheTypedYearBill();
  ASSERT_NE(bill, nullptr);
  const int32_t t_time = bill->t_time;
  EXPECT_EQ(t_time, base::MakeTime(2024, 3, 5, 9, 30, 0));
}

void AddABillOfAnEarlierYear(Session& s) {
  ui::CUiTestDriver& d = s.driver();
  ASSERT_NE(g_curUser, nullptr);
  ASSERT_TRUE(s.ClickNav(kNavExpense));
  ASSERT_NE(s.PageWith(1, kEditMoney), nullptr);
  s.FillExpense("23.45", kTypedYearMemo);
  ASSERT_TRUE(d.KeyClick(kTime, 'A', ui::MK_CONTROL));
  ASSERT_TRUE(d.TypeText(kTime, kTypedYearTime));
  ASSERT_TRUE(d.KeyClick(kTime, ui::VK_TAB));
  EXPECT_EQ(d.Text(kTime), "2024-03-05 09:30");
  s.Snap("10h-typed-year", *s.frame);
  EXPECT_TRUE(d.Click(kBtnAdd));
  d.Flush();
  ExpectTheTypedYearStored();
  const int row = FirstRowWith(d, kBillList, kTypedYearMemo);
  ASSERT_GE(row, 0);
  EXPECT_EQ(d.ListCell(kBillList, row, kTimeColumn).substr(0, 10), "2024-03-05");
  s.Snap("10i-typed-year-stored", *s.frame);
}

}  // namespace gui_e2e
