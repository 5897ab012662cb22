// Sorting a bill-record list by a click on its header.

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "biz_fa_src/user/object/zel_user.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "gui/zel_gui_dis_func/testing/cells_list_page.h"
#include "md/accounting_dto.h"
#include "ui/testing/ui_test_driver.h"

namespace {

using dis_func_test::CPoolListPage;
using Strings = std::vector<std::string>;

// Header positions of the default bill-record layout.
constexpr int kTimePos = 0;
constexpr int kAccountPos = 1;
constexpr int kIncomePos = 5;

BillRecord Bill(int32_t id, int32_t t_time, double money, const char* account) {
  BillRecord bill;
  bill.id = id;
  bill.t_time = t_time;
  bill.money = money;
  std::snprintf(bill.accounting_account, sizeof bill.accounting_account, "%s", account);
  return bill;
}

class SortTest : public testing::Test {
 protected:
  void SetUp() override {
    CZELUser::SetDataPool(&pool_);
    page_.Show(page_.DefaultLayout(1, list_disp_info_bill_record, act_col_click_bill_record));
    driver_.SetTarget(&page_.page);
  }
  void TearDown() override { CZELUser::SetDataPool(nullptr); }

  VEC_BillRecord* Load(const std::vector<BillRecord>& bills) {
    return page_.Publish<VEC_BillRecord, &VEC_BillRecord::vec_bill_record>(bills);
  }
  std::vector<int32_t> Ids() {
    auto* bills = static_cast<VEC_BillRecord*>(pool_.GetData(MdClassOf<VEC_BillRecord>(), page_.Key()));
    std::vector<int32_t> ids;
    for (const BillRecord& bill : bills->vec_bill_record) ids.push_back(bill.id);
    return ids;
  }
  ListCtrlInit* Layout() { return static_cast<ListCtrlInit*>(pool_.GetData(MdClassOf<ListCtrlInit>(), page_.Key())); }
  bool Click(int pos) { return driver_.ClickHeader(gui_test::kListId, pos); }

  CGuiDataPool pool_{nullptr, nullptr};
  ui::CUiTestDriver driver_;
  CPoolListPage page_{&pool_};
};

TEST_F(SortTest, TimeClickedThriceSortsUpDownUp) {
  Load({Bill(1, 300, 1, "a"), Bill(2, 100, 1, "b"), Bill(3, 200, 1, "c")});
  const std::vector<std::vector<int32_t>> kOrders = {{2, 3, 1}, {1, 3, 2}, {2, 3, 1}};
  for (const auto& order : kOrders) {
    ASSERT_TRUE(Click(kTimePos));
    EXPECT_EQ(Ids(), order);
  }
  EXPECT_EQ(page_.Column(kTimePos), (Strings{"1970-01-01", "1970-01-01", "1970-01-01"}));
}

// Both amount columns order by the signed amount: ascending puts the
// largest expense first.
TEST_F(SortTest, IncomeAfterALoadPutsTheLargestExpenseFirst) {
  Load({Bill(1, 0, 5, "a"), Bill(2, 0, -40, "b"), Bill(3, 0, -2.5, "c"), Bill(4, 0, 12, "d")});
  ASSERT_TRUE(Click(kIncomePos));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{2, 3, 1, 4}));
  EXPECT_EQ(page_.Column(kIncomePos), (Strings{"", "", "5.00", "12.00"}));
}

// Texts order by their bytes, unsigned: GBK after ASCII, a prefix first.
TEST_F(SortTest, TextsOrderByUnsignedBytes) {
  Load({Bill(1, 0, 1, "现金"), Bill(2, 0, 1, "b"), Bill(3, 0, 1, "ab"), Bill(4, 0, 1, "a")});
  ASSERT_TRUE(Click(kAccountPos));
  EXPECT_EQ(page_.Column(kAccountPos), (Strings{"a", "ab", "b", "现金"}));
}

// The flag of field k is entry k of vec_col, whatever column that entry
// describes; the layout item changes without being applied again, the
// rows' listeners run once.
TEST_F(SortTest, TheFlagOfFieldKIsEntryKAndTheLayoutIsNotReapplied) {
  Load({Bill(1, 0, 5, "a"), Bill(2, 0, -1, "b")});
  dis_func_test::g_row_refills = 0;
  ASSERT_TRUE(Click(kIncomePos));  // field 4
  std::vector<bool> flags;
  for (const ListColumn_Ex& column : Layout()->vec_col) flags.push_back(column.lc.b_sort_up);
  EXPECT_EQ(flags, (std::vector<bool>{false, false, false, false, true, false, false, false}));
  EXPECT_EQ(Layout()->vec_col[4].lc.index, 3);  // the entry of 科目
  EXPECT_EQ(dis_func_test::g_layout_applies, 0);
  EXPECT_EQ(dis_func_test::g_row_refills, 1);
}

// The colour entries stay as they are, keyed by bill id: the list's row
// listener matches them to the re-ordered rows.
TEST_F(SortTest, ColourEntriesKeepTheirOrderAndIds) {
  VEC_BillRecord* bills = Load({Bill(1, 300, 1, "a"), Bill(2, 100, 1, "b")});
  DisBillRecord colour;
  colour.id = 1;
  colour.cor_acc = 0xFF;
  bills->vec_dis_br = {colour};
  ASSERT_TRUE(Click(kTimePos));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{2, 1}));
  ASSERT_EQ(bills->vec_dis_br.size(), 1u);
  EXPECT_EQ(bills->vec_dis_br[0].id, 1);
  EXPECT_EQ(bills->vec_dis_br[0].cor_acc, 0xFF);
}

TEST_F(SortTest, AClickOnAnEmptyListOnlyFlipsTheFlag) {
  Load({});
  ASSERT_TRUE(Click(kTimePos));
  EXPECT_TRUE(Layout()->vec_col[0].lc.b_sort_up);
  Load({Bill(1, 100, 1, "a"), Bill(2, 300, 1, "b"), Bill(3, 200, 1, "c")});
  ASSERT_TRUE(Click(kTimePos));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{2, 3, 1}));
}

}  // namespace
