// The entity pages' names and sums and the function navigation page's
// sync pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/testing/user_bills.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/master/tb_bill_type.h"

namespace {

using gui_data_test::DispatcherTest;
using gui_data_test::TableBill;
using gui_data_test::TestList;

// Every test starts from a book opened with no bills, so the sums it checks come from the bills it
// puts in itself.
class PageDataTest : public DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    OpenBookWith({});
  }
  // Takes the bill by value and hands Add the address of that copy, so a caller can change its own
  // record and add it again, as the project test does with `bill`. A failed ASSERT here leaves
  // only this helper; the test itself runs on.
  void AddBill(TB_BillRecord bill) { ASSERT_EQ(user_->get_ptr_bill_record()->Add(&bill), 0); }
};

// The page of project 1 must take in the bills of its child. The income is the 100.25 of the bill
// left in TableBill's own project; the expense is 0.001 - 0.3 - 33.1 = -33.399, all three from the
// child.
TEST_F(PageDataTest, AProjectPageSumsItsSubProjectsAsTheRefreshDoes) {
  const int32_t child = AddProject("装修", "日常项目");
  // No change stores an amount below 0.01 now; an older set's file may hold one.
  TB_BillRecord tiny = TableBill(0.001, 1000);
  tiny.project = child;
  // The tiny bill comes in with the opened book and not through AddBill, because a change would
  // not store such an amount.
  OpenBookWith({tiny});
  AddBill(TableBill(100.25, 1000, 1));
  TB_BillRecord bill = TableBill(-0.3, 1000);
  bill.project = child;
  AddBill(bill);
  bill.money = -33.1;
  AddBill(bill);
  TestList page;
  auto* head = Fetch<FmtRsSingleProject>(&page, "项目-1", 1);
  EXPECT_STREQ(head->name, "日常项目");
  EXPECT_STREQ(head->icon_path.c_str(), "./pic/__single_head.png");
  EXPECT_EQ(head->id, 1);
  EXPECT_DOUBLE_EQ(head->d_income, 100.25);
  EXPECT_DOUBLE_EQ(head->d_expense, -33.399);  // 0.001 counts as an expense

  // `head` points at the pool's item, which the second fetch and the refresh write again, so the
  // figures are copied out first. They are then compared with EXPECT_EQ: both paths add in the
  // same order and must agree to the last bit.
  const double income = head->d_income, expense = head->d_expense;
  TestList again;
  Fetch<FmtRsSingleProject>(&again, "项目-1", 1);
  EXPECT_EQ(head->d_income, income);
  EXPECT_EQ(head->d_expense, expense);
  user_->RefreshSingleProjectPages();
  EXPECT_EQ(head->d_income, income);
  EXPECT_EQ(head->d_expense, expense);
}

// The two expenses fall in TableBill's default category, 2, and the 80 in category 1. The page of
// category 2 therefore shows -100 - 50 = -150 without the 80, while account 1 holds all three
// bills and shows 80 and -150 apart.
TEST_F(PageDataTest, EntityPagesShowTheirRecordsNameAndSums) {
  AddBill(TableBill(-100, 1000));
  AddBill(TableBill(-50, 1000));
  AddBill(TableBill(80, 1000, 1));
  TestList pages;
  const auto* category = Fetch<FmtRsSingleBillType>(&pages, "科目-2", 2);
  EXPECT_STREQ(category->name, "餐饮");
  // 65 marks an expense category, the value of kBillTypeExpense in fetch_views.cpp.
  EXPECT_EQ(category->bt_type, 65);
  EXPECT_DOUBLE_EQ(category->d_total, -150);
  const auto* account = Fetch<FmtRsSingleAcc>(&pages, "账户-1", 1);
  EXPECT_STREQ(account->name, "现金账户");
  EXPECT_DOUBLE_EQ(account->d_income, 80);
  EXPECT_DOUBLE_EQ(account->d_expense, -150);
  const auto* person = Fetch<FmtRsSinglePerson>(&pages, "人员-1", 1);
  EXPECT_STREQ(person->name, "张三");
  EXPECT_DOUBLE_EQ(person->d_expense, -150);
}

// The page sums are taken in place; they must equal, bit for bit, the sums
// of the bills the plain selections copy out, in their order.
TEST_F(PageDataTest, PageSumsEqualTheSumsOfThePlainSelections) {
  std::vector<TB_BillType> types;
  user_->get_ptr_bill_type()->GetAll(types);
  ASSERT_FALSE(types.empty());
  // 0.001 and 1e-3 are the same double and sit exactly on the limit, so both count as expenses.
  // Fractions such as 0.1 and 0.3 have no exact binary form, so adding them in another order could
  // change the last bits.
  const double kMoney[] = {0.1, -0.2, 0.001, 0.3, -33.7, 1e-3, 7.05, -0.0};
  std::vector<TB_BillRecord> bills;
  for (int32_t i = 0; i < 60; ++i) {
    // The cycles spread the amounts over the entities: bill 5 gets 1e-3, account 2 and person 3.
    // As 3 and 8 share no factor, each person meets all eight amounts within 24 bills.
    TB_BillRecord bill = TableBill(kMoney[i % 8], 1000 + i % 3, types[static_cast<size_t>(i) % types.size()].id);
    bill.accounting_account = 1 + i % 2;
    bill.person = 1 + i % 3;
    bills.push_back(bill);
  }
  OpenBookWith(bills);
  const CTBBillRecord* table = user_->get_ptr_bill_record();
  struct Sums {
    double income = 0, expense = 0, total = 0;
  };
  // Repeats the page's split and its order of addition, but over copied records. A change to the
  // 0.001 limit in SumOf has to be made here as well.
  auto plain = [](const std::vector<TB_BillRecord>& selected) {
    Sums sums;
    for (const TB_BillRecord& bill : selected) {
      (bill.money > 0.001 ? sums.income : sums.expense) += bill.money;
      sums.total += bill.money;
    }
    return sums;
  };
  std::vector<int32_t> category_ids = {999};  // absent: no bill names it
  for (const TB_BillType& type : types) category_ids.push_back(type.id);
  for (const int32_t id : category_ids) {
    SCOPED_TRACE(id);
    // Builds the ids the way the category fetch does: the sub-tree with its root, or the id alone
    // when the category is gone. For 999 the tree stays empty and becomes {999}.
    std::vector<int32_t> tree;
    if (user_->get_ptr_bill_type()->FindById(id) != nullptr)
      user_->get_ptr_bill_type()->GetSubTree(SUBTREE_INCOME | SUBTREE_EXPENSE | SUBTREE_SELF | SUBTREE_ALL, id, tree);
    if (tree.empty()) tree.push_back(id);
    std::sort(tree.begin(), tree.end());
    std::vector<TB_BillRecord> selected;
    table->SelectByBillTypes(tree, &selected);
    TestList page;
    const std::string name = "科目-" + std::to_string(id);
    EXPECT_EQ(Fetch<FmtRsSingleBillType>(&page, name.c_str(), id)->d_total, plain(selected).total);
    // Ends this round's subscription while its owner, `page`, still exists; the next round makes a
    // new one.
    pool().UnsubscribeAll(page.owner());
  }
  // Accounts 1 and 2 and persons 1 to 3 have bills. Id 3 is thus an empty account but a used
  // person, and 99 is neither, so its sums must be 0.
  for (const int32_t id : {1, 2, 3, 99}) {
    SCOPED_TRACE(id);
    std::vector<TB_BillRecord> selected;
    TestList pages;
    table->SelectByAccount(id, &selected);
    // Summed before `selected` is used again for the person's bills.
    const Sums of_account = plain(selected);
    const std::string account = "账户-" + std::to_string(id), person = "人员-" + std::to_string(id);
    const auto* by_account = Fetch<FmtRsSingleAcc>(&pages, account.c_str(), id);
    EXPECT_EQ(by_account->d_income, of_account.income);
    EXPECT_EQ(by_account->d_expense, of_account.expense);
    table->SelectByPerson(id, &selected);
    const Sums of_person = plain(selected);
    const auto* by_person = Fetch<FmtRsSinglePerson>(&pages, person.c_str(), id);
    EXPECT_EQ(by_person->d_income, of_person.income);
    EXPECT_EQ(by_person->d_expense, of_person.expense);
    pool().UnsubscribeAll(pages.owner());
  }
}

// A deleted record's name is not shown, as the page refreshes show it.
TEST_F(PageDataTest, AnUnknownRecordLeavesThePageWithoutAName) {
  TestList writer, page;
  // Subscribes at the pool directly, so that the item exists but no handler has filled it. The old
  // name written next then stands for what an earlier fetch left behind.
  pool().Subscribe(writer.owner(), &gui_data_test::CountCall, MdClassOf<FmtRsSingleAcc>(), "账户-99", 0, 0);
  auto* head = static_cast<FmtRsSingleAcc*>(pool().GetData(MdClassOf<FmtRsSingleAcc>(), "账户-99"));
  zel_test::SetText(head->name, "旧名");
  Fetch<FmtRsSingleAcc>(&page, "账户-99", 99);
  // The fetch finds no account 99 and copies an empty name over the old one; skipping the copy
  // would leave the old name on the page.
  EXPECT_STREQ(head->name, "");
  EXPECT_EQ(head->id, 99);
  EXPECT_EQ(head->d_expense, 0);
}

// The picture depends on segments less the server's count: 7 - 2 = 5 still has a numbered picture,
// 6 - 0 = 6 gets the shared one, and 4 - 4 = 0 shows the synced state with no action.
TEST_F(PageDataTest, TheSyncPictureFollowsTheChangesTheServerLacks) {
  const struct {
    size_t segments;
    int32_t on_server;
    const char* picture;
    const char* action;
  } kCases[] = {
      {0, 0, "./pic/__sync_ok.png", ""},
      {4, 4, "./pic/__sync_ok.png", ""},
      {3, 0, "./pic/__sync_03.png", "rs_act_one_key_sync"},
      {7, 2, "./pic/__sync_05.png", "rs_act_one_key_sync"},
      {6, 0, "./pic/__sync_n.png", "rs_act_one_key_sync"},
  };
  // The handler reads the same object through the open finance set, so each case written here
  // shows in the next fetch.
  ZelLocalActions* actions = finace_->get_local_action();
  ASSERT_NE(actions, nullptr);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.picture);
    actions->vec_act_seg.assign(c.segments, ZelActSegment());
    actions->srv_act_count = c.on_server;
    TestList page;
    const auto* nav = Fetch<FmtRsFunctionNav>(&page, "FmtRsFunctionNav");
    EXPECT_EQ(nav->sync_pic, "./pic/__sync.png");
    EXPECT_EQ(nav->sync_cnt_pic, c.picture);
    EXPECT_EQ(nav->sync_action, c.action);
    EXPECT_EQ(nav->sync_cnt_action, c.action);
    pool().UnsubscribeAll(page.owner());
  }
}

}  // namespace
