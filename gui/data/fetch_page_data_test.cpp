// The entity pages' names and sums and the function navigation page's
// sync pictures.

#include <gtest/gtest.h>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/testing/user_bills.h"
#include "gui/data/testing/dispatcher_fixture.h"

namespace {

using gui_data_test::DispatcherTest;
using gui_data_test::TableBill;
using gui_data_test::TestList;

class PageDataTest : public DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    OpenBookWith({});
  }
  void AddBill(TB_BillRecord bill) { ASSERT_EQ(user_->get_ptr_bill_record()->Add(&bill), 0); }
};

TEST_F(PageDataTest, AProjectPageSumsItsSubProjectsAsTheRefreshDoes) {
  const int32_t child = AddProject("装修", "日常项目");
  TB_BillRecord bill = TableBill(100.25, 1000, 1);
  AddBill(bill);
  bill.project = child;
  for (const double money : {-0.3, 0.001, -33.1}) {
    bill.money = money;
    AddBill(bill);
  }
  TestList page;
  auto* head = Fetch<FmtRsSingleProject>(&page, "项目-1", 1);
  EXPECT_STREQ(head->name, "日常项目");
  EXPECT_STREQ(head->icon_path.c_str(), "./pic/__single_head.png");
  EXPECT_EQ(head->id, 1);
  EXPECT_DOUBLE_EQ(head->d_income, 100.25);
  EXPECT_DOUBLE_EQ(head->d_expense, -33.399);  // 0.001 counts as an expense

  const double income = head->d_income, expense = head->d_expense;
  TestList again;
  Fetch<FmtRsSingleProject>(&again, "项目-1", 1);
  EXPECT_EQ(head->d_income, income);
  EXPECT_EQ(head->d_expense, expense);
  user_->RefreshSingleProjectPages();
  EXPECT_EQ(head->d_income, income);
  EXPECT_EQ(head->d_expense, expense);
}

TEST_F(PageDataTest, EntityPagesShowTheirRecordsNameAndSums) {
  AddBill(TableBill(-100, 1000));
  AddBill(TableBill(-50, 1000));
  AddBill(TableBill(80, 1000, 1));
  TestList pages;
  const auto* category = Fetch<FmtRsSingleBillType>(&pages, "科目-2", 2);
  EXPECT_STREQ(category->name, "餐饮");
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

// A deleted record's name is not shown, as the page refreshes show it.
TEST_F(PageDataTest, AnUnknownRecordLeavesThePageWithoutAName) {
  TestList writer, page;
  pool().Subscribe(writer.owner(), &gui_data_test::CountCall, MdClassOf<FmtRsSingleAcc>(), "账户-99", 0, 0);
  auto* head = static_cast<FmtRsSingleAcc*>(pool().GetData(MdClassOf<FmtRsSingleAcc>(), "账户-99"));
  zel_test::SetText(head->name, "旧名");
  Fetch<FmtRsSingleAcc>(&page, "账户-99", 99);
  EXPECT_STREQ(head->name, "");
  EXPECT_EQ(head->id, 99);
  EXPECT_EQ(head->d_expense, 0);
}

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
