// The entry forms, the rule editor, the find dialog and the combo boxes.

#include <gtest/gtest.h>

#include <vector>

#include "base/time/local_now.h"
#include "gui/data/testing/dispatcher_fixture.h"

namespace {

using gui_data_test::DispatcherTest;
using gui_data_test::TestList;

// Opens the book without bills for each test; `window_` is the listener that most fetches
// subscribe.
class ViewTest : public DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    OpenBookWith({});
  }
  TestList window_;
};

// `now` is read before the fetches, so the stamps may be a little later; 5 seconds of difference
// are allowed.
TEST_F(ViewTest, NewRecordFormsAreDatedNowAndTheListsTakeTheSetsData) {
  const int32_t now = base::LocalNow();
  EXPECT_NEAR(Fetch<View_MgrAccountingAccount>(&window_, "View_MgrAccountingAccount")->aa.t_create, now, 5);
  EXPECT_NEAR(Fetch<View_MgrAccPerson>(&window_, "View_MgrAccPerson")->person.t_last_modify, now, 5);
  EXPECT_NEAR(Fetch<View_MgrBillType>(&window_, "收入类别")->bt.t_create, now, 5);
  EXPECT_NEAR(Fetch<View_MgrProject>(&window_, "View_MgrProject")->project.t_last_modify, now, 5);

  EXPECT_EQ(Fetch<VEC_AccType>(&window_, "VEC_AccType")->vec_acc_type, (std::vector<std::string>{"现金", "银行卡"}));
  TestList tree;  // the category list the user object publishes
  pool().Subscribe(tree.owner(), &gui_data_test::CountCall, MdClassOf<VEC_BillType>(), "VEC_BillType", 0, 0);
  // Reopening the book makes the user object publish its categories into the item `tree` has just
  // subscribed. Without this the combo box, which only copies that item, would have nothing to
  // take.
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  const auto* combo = Fetch<ComboBillType>(&window_, "CDlgAddBillRecordSingle::m_cbBillType");
  EXPECT_EQ(combo->bt_type, 65);
  EXPECT_EQ(combo->vec_bill_type.size(), 2u);
}

// The labels were once appended on every fetch, so a second listener of the
// find dialog's item showed six tabs.
TEST_F(ViewTest, TheFindDialogHasItsThreeTabsForEveryListener) {
  // The two listeners share one item, so the handler runs on it twice and the second run must
  // leave three labels.
  TestList second;
  Fetch<View_ComplexFind>(&window_, "View_ComplexFind");
  const auto* find = Fetch<View_ComplexFind>(&second, "View_ComplexFind");
  EXPECT_EQ(find->vec_tab_label, (std::vector<std::string>{"数据类型", "包含条件", "排除条件"}));
}

TEST_F(ViewTest, TheRuleEditorOpensARuleOrANewRuleOfTheOpenBook) {
  BRAutomation rule = gui_data_test::FutureRule("rent", -1200, base::LocalNow());
  // Gives the rule two work times, the second an hour after the first, and one excluded day. The
  // editor should open on the last of each, hence the indexes 1 and 0 below.
  rule.vec_time_work.push_back(rule.vec_time_work[0]);
  rule.vec_time_work[1].t_from += 3600;
  BRAExcludeTime holiday;
  holiday.t_from = rule.vec_time_work[0].t_from + 86400;
  holiday.t_to = holiday.t_from + 86400;
  rule.vec_time_exclude.push_back(holiday);
  ASSERT_EQ(user_->add_br_automation(&rule), 0);

  const auto* edited = Fetch<View_PopBRAutomation>(&window_, "rule", rule.id);
  EXPECT_STREQ(edited->bra.name, "rent");
  EXPECT_STREQ(edited->bra.accounting_acc, "现金账户");
  EXPECT_EQ(edited->idx_of_work_time, 1);
  EXPECT_EQ(edited->view_work_time.t_from, rule.vec_time_work[1].t_from);
  EXPECT_EQ(edited->idx_of_exclude_time, 0);
  EXPECT_EQ(edited->view_exclude_time.t_to, holiday.t_to);

  // An argument of 0 and an id that no rule has must both open a new rule. Each case uses an item
  // name of its own, so the empty rule name cannot be confused with the item filled for "rent".
  for (const intptr_t argument : {intptr_t{0}, intptr_t{rule.id + 100}}) {
    TestList editor;
    const std::string name = "new rule " + std::to_string(argument);
    const auto* created = Fetch<View_PopBRAutomation>(&editor, name.c_str(), argument);
    EXPECT_STREQ(created->bra.bill_book, "日常账本");
    EXPECT_STREQ(created->bra.name, "");
  }
}

}  // namespace
