// The bill lists of each list type over a generated bill book, and the
// rule list.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "base/time/local_now.h"
#include "biz_fa_src/testing/user_bills.h"
#include "gui/data/testing/dispatcher_fixture.h"

namespace {

using gui_data_test::DispatcherTest;
using gui_data_test::TestList;
using BillTest = std::function<bool(const TB_BillRecord&)>;

// Three times the 1000 bills a list shows by default, so that the cut to the newest ones can be
// seen.
constexpr int32_t kBills = 3000;
constexpr int32_t kRule = 5;

// 3,000 bills at distinct shuffled times: every third on account 2, every
// second on person 2, every fourth in category 1, every fifth in project
// `project`, every seventh made by rule 5.
std::vector<TB_BillRecord> GeneratedBills(int32_t project) {
  std::vector<int32_t> minutes(kBills);
  for (int32_t i = 0; i < kBills; ++i) minutes[static_cast<size_t>(i)] = i;
  // The fixed seed repeats the same order on each run, so a failure can be reproduced.
  std::shuffle(minutes.begin(), minutes.end(), std::mt19937(7));
  std::vector<TB_BillRecord> bills;
  for (int32_t i = 0; i < kBills; ++i) {
    // Times are whole minutes apart and no two are equal, so sorting by time has exactly one right
    // answer. The first argument cycles through -1 to -50 and therefore repeats.
    TB_BillRecord bill = gui_data_test::TableBill(-(i % 50) - 1, 1600000000 + minutes[static_cast<size_t>(i)] * 60);
    if (i % 3 == 0) bill.accounting_account = 2;
    if (i % 2 == 0) bill.person = 2;
    if (i % 4 == 0) bill.bill_type = 1;
    if (i % 5 == 0) bill.project = project;
    if (i % 7 == 0) {
      bill.entity_flag |= FLAG_BY_AUTOMATION;
      bill.create_by = kRule;
    }
    bills.push_back(bill);
  }
  // Ids follow the order of creation, from 1 to 3000, and not the shuffled times; a list sorted by
  // id instead of time would fail the comparisons.
  for (int32_t i = 0; i < kBills; ++i) bills[static_cast<size_t>(i)].id = i + 1;
  return bills;
}

// The ids of the `count` newest bills that `in_list` takes, oldest first.
std::vector<int32_t> NewestAscending(const std::vector<TB_BillRecord>& bills, const BillTest& in_list, size_t count) {
  std::vector<TB_BillRecord> taken;
  std::copy_if(bills.begin(), bills.end(), std::back_inserter(taken), in_list);
  std::sort(taken.begin(), taken.end(), [](const auto& a, const auto& b) { return a.t_time < b.t_time; });
  // The newest bills are at the end after the sort, so the surplus is dropped from the front. With
  // 1500 bills taken and a count of 1000, the first 500 go; with fewer than the count, nothing
  // does.
  if (taken.size() > count) taken.erase(taken.begin(), taken.end() - static_cast<std::ptrdiff_t>(count));
  std::vector<int32_t> ids;
  for (const TB_BillRecord& bill : taken) ids.push_back(bill.id);
  return ids;
}

// Keeps the list's own order, so comparing the result checks the sequence as well as the
// selection.
std::vector<int32_t> IdsOf(const VEC_BillRecord& list) {
  std::vector<int32_t> ids;
  for (const BillRecord& bill : list.vec_bill_record) ids.push_back(bill.id);
  return ids;
}

// Opens a book with the generated bills for each test and keeps a copy in bills_, from which the
// tests work out the expected lists independently of the fetch.
class BillListTest : public DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    // The project must exist before the bills are generated, because they carry its id. The book
    // is therefore opened empty first and opened again with the bills.
    OpenBookWith({});
    project_ = AddProject("装修", "日常项目");
    bills_ = GeneratedBills(project_);
    OpenBookWith(bills_);
  }
  std::vector<TB_BillRecord> bills_;
  int32_t project_ = 0;
};

TEST_F(BillListTest, TheBillBookListShowsItsNewestBillsNewestFirst) {
  TestList list(1);
  const auto* shown = Fetch<VEC_BillRecord>(&list, "CDlgAddBillRecordSingle::m_ListBillRecord");
  std::vector<int32_t> newest = NewestAscending(
      bills_, [](const TB_BillRecord&) { return true; }, 1000);
  // NewestAscending answers oldest first, while list type 1 shows the same bills the other way
  // round.
  std::reverse(newest.begin(), newest.end());
  EXPECT_EQ(IdsOf(*shown), newest);
  EXPECT_EQ(shown->vec_dis_br.size(), 1000u);
  EXPECT_EQ(list.calls, 1);
}

TEST_F(BillListTest, EntityListsShowTheirNewestBillsOldestFirst) {
  // Unsorted on purpose: the selection needs the ids ascending.
  const std::vector<int32_t> categories = {1};
  // The higher id comes first, so the vector is descending. No generated bill is given project_ +
  // 10, so the expected list depends on project_ alone.
  const std::vector<int32_t> projects = {project_ + 10, project_};
  // A lambda can't capture a data member by itself, so the id is copied to a local.
  const int32_t project = project_;
  // Types 4 and 5 take a pointer to a vector of ids, the others the id itself. The vectors are
  // locals of the test and so outlive the fetches. Person 2 gets 1500 bills, which the maximum of
  // 1000 cuts; rule 5 gets 429, which all fit.
  const struct {
    int32_t type;
    intptr_t argument;
    BillTest in_list;
  } kCases[] = {
      {2, 2, [](const TB_BillRecord& b) { return b.accounting_account == 2; }},
      {3, 2, [](const TB_BillRecord& b) { return b.person == 2; }},
      {4, reinterpret_cast<intptr_t>(&categories), [](const TB_BillRecord& b) { return b.bill_type == 1; }},
      {5, reinterpret_cast<intptr_t>(&projects), [project](const TB_BillRecord& b) { return b.project == project; }},
      {6, kRule, [](const TB_BillRecord& b) { return b.create_by == kRule; }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    TestList list(c.type);
    // A name for each type keeps one case's list apart from the next.
    const std::string name = "Entity::m_list" + std::to_string(c.type);
    const auto* shown = Fetch<VEC_BillRecord>(&list, name.c_str(), c.argument);
    EXPECT_EQ(IdsOf(*shown), NewestAscending(bills_, c.in_list, 1000));
  }

  // The user's stored maximum for the list's name wins over the default.
  user_->set_max_show(MdClassOf<VEC_BillRecord>(), "CDlgSingleAccountingAccount::m_ListBillRecord", 10);
  TestList account(2);
  const auto* shown = Fetch<VEC_BillRecord>(&account, "CDlgSingleAccountingAccount::m_ListBillRecord", 2);
  // The same account as in the first case, now cut to its 10 newest bills and still oldest first.
  EXPECT_EQ(IdsOf(*shown), NewestAscending(bills_, kCases[0].in_list, 10));
}

// Fills the filter with values that differ from what the other list types would set, then checks
// that they arrive unchanged, except for the maximum.
TEST_F(BillListTest, ARangeListTakesTheGivenFilterWholeWithNoTimeOrder) {
  BRRequestFilter given;
  given.vec_order_fn.push_back([](const TB_BillRecord& a, const TB_BillRecord& b) { return a.money < b.money; });
  given.t_from = 1600000000;
  // Covers the first 600 minutes, so at most 600 bills can match and the maximum of 1000 cuts
  // none.
  given.t_to = 1600000000 + 600 * 60;
  given.person = 2;
  given.vec_project = {1};
  // Must not survive: the fetch overwrites it with the maximum found for the list's name.
  given.max_cnt = 3;
  given.b_back_range = true;
  TestList list(7);
  const auto* shown = Fetch<VEC_BillRecord>(&list, "CDlgPopBRList::m_list", reinterpret_cast<intptr_t>(&given));
  const BRRequestFilter& filter = shown->filter;
  // Still one order, the one by money given above; an added time order would make it two.
  EXPECT_EQ(filter.vec_order_fn.size(), 1u);
  EXPECT_EQ(filter.t_from, given.t_from);
  EXPECT_EQ(filter.t_to, given.t_to);
  EXPECT_EQ(filter.person, 2);
  EXPECT_EQ(filter.vec_project, given.vec_project);
  EXPECT_TRUE(filter.b_back_range);
  EXPECT_EQ(filter.max_cnt, 1000);  // the list's maximum
  size_t in_range = 0;
  for (const TB_BillRecord& b : bills_)
    in_range += b.t_time >= given.t_from && b.t_time < given.t_to && b.person == 2 && b.project == 1;
  EXPECT_EQ(shown->vec_bill_record.size(), in_range);
  for (size_t i = 1; i < shown->vec_bill_record.size(); ++i)
    EXPECT_LE(shown->vec_bill_record[i - 1].money, shown->vec_bill_record[i].money);
}

TEST_F(BillListTest, TheEntryFormCountsTheBillsItDoesNotShow) {
  BillRecord& last = user_->get_ptr_user_cfg()->last_br;  // the bill last entered
  zel_test::SetText(last.comment, "午饭");
  // A time long past, so that the check at the end can tell the current time from the one stored
  // with the last bill.
  last.t_time = 1000;
  TestList form;
  const auto* view = Fetch<View_MgrBillRecord>(&form, "View_MgrBillRecord");
  EXPECT_STREQ(view->bill_book, "日常账本");
  EXPECT_EQ(view->show_cnt, 1000);
  // 3000 bills less the 1000 shown leaves 2000.
  EXPECT_EQ(view->left_cnt, kBills - 1000);
  EXPECT_STREQ(view->income_br, "工资");
  EXPECT_STREQ(view->expense_br, "餐饮");
  EXPECT_STREQ(view->br.comment, "午饭");
  // The few seconds allow for the time that passes between the fetch and this check.
  EXPECT_NEAR(view->br.t_time, base::LocalNow(), 5);
}

// Uses the plain fixture, so that these tests can open small books without first generating 3,000
// bills.
class SmallBookTest : public DispatcherTest {};

// With 500 bills and room for 1000, a bare subtraction would give -500; the count must stop at 0.
TEST_F(SmallBookTest, AFormOverFewerBillsThanItShowsLeavesNoneOut) {
  std::vector<TB_BillRecord> bills;
  for (int32_t i = 0; i < 500; ++i) bills.push_back(gui_data_test::TableBill(-1, 1600000000 + i));
  OpenBookWith(bills);
  TestList form;
  EXPECT_EQ(Fetch<View_MgrBillRecord>(&form, "View_MgrBillRecord")->left_cnt, 0);
}

// The rule list was once appended to what the user object had published,
// so every rule showed twice.
TEST_F(SmallBookTest, TheRuleListHoldsEachRuleOnceForEverySubscriber) {
  OpenBookWith({});
  TestList published;
  // Subscribes before the rules are added, so that the list is already in the pool when the user
  // object publishes to it.
  pool().Subscribe(published.owner(), &gui_data_test::CountCall, MdClassOf<VEC_BRAutomation>(), "VEC_BRAutomation", 0,
                   0);
  for (const char* name : {"rent", "phone"}) {
    BRAutomation rule = gui_data_test::FutureRule(name, -10, base::LocalNow());
    ASSERT_EQ(user_->add_br_automation(&rule), 0);
  }
  const auto* rules = static_cast<VEC_BRAutomation*>(pool().GetData(MdClassOf<VEC_BRAutomation>(), "VEC_BRAutomation"));
  ASSERT_EQ(rules->vec_bra.size(), 2u);  // published by the user object

  // Two more subscribers fetch the same name. If a fetch appended instead of refilling, the list
  // would grow beyond its two rules.
  TestList first, second;
  Fetch<VEC_BRAutomation>(&first, "VEC_BRAutomation");
  Fetch<VEC_BRAutomation>(&second, "VEC_BRAutomation");
  ASSERT_EQ(rules->vec_bra.size(), 2u);
  EXPECT_STREQ(rules->vec_bra[0].name, "rent");
  EXPECT_STREQ(rules->vec_bra[1].name, "phone");
  EXPECT_STREQ(rules->vec_bra[0].bill_book, "日常账本");
}

}  // namespace
