#include "tables/bill_file/tb_bill_record.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tables/testing/bill_file_fixture.h"
#include "tables/views/bill_record_select.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::MakeBill;

// What the checkers and the callback were told, in order.
std::vector<std::string> g_events;
// What the callback answers: false plays a journal that cannot write.
bool g_journal_writes = true;

bool RecordChange(int operation, const MdClassDef* type, const void* record) {
  std::string event = "callback " + std::to_string(operation) + " " + type->name;
  if (type == MdClassOf<DelEntity>()) {
    const auto* deleted = static_cast<const DelEntity*>(record);
    event += " " + std::to_string(deleted->et_type) + ":";
    for (int32_t id : deleted->vec_id) event += " " + std::to_string(id);
  } else {
    event += " " + std::to_string(static_cast<const TB_BillRecord*>(record)->id);
  }
  g_events.push_back(event);
  return g_journal_writes;
}

// Context: the checker's name and its answer ("a" answers true, "b" false).
bool RecordCheck(int operation, void* context, const TB_BillRecord* a, const TB_BillRecord* b) {
  const std::string name = static_cast<const char*>(context);
  std::string event = name + " " + std::to_string(operation);
  if (operation == kTableChangeDelete) {
    for (const TB_BillRecord* r = a; r != b; ++r) event += " " + std::to_string(r->id);
  } else {
    event += " " + std::to_string(a->id) + (b != nullptr ? " " + std::to_string(b->money) : "");
  }
  g_events.push_back(event);
  return name != "b";
}

class BillTable : public ::testing::Test {
 protected:
  // Opens a table over `bills` with the book's projects {1}.
  void OpenOver(const std::vector<TB_BillRecord>& bills) {
    ASSERT_TRUE(zel_test::WriteBytes(path_, zel_test::BillBytes(bills)));
    std::vector<int32_t> projects = {1};
    ASSERT_TRUE(table_.Open(path_, &projects));
    g_events.clear();
    g_journal_writes = true;
  }
  std::vector<int32_t> Ids(const std::vector<TB_BillRecord>& bills) {
    std::vector<int32_t> ids;
    for (const TB_BillRecord& bill : bills) ids.push_back(bill.id);
    return ids;
  }

  zel_test::TempDir dir_;
  std::string path_ = dir_ / "bill_record.dat";
  CTBBillRecord table_{RecordChange};
};

TEST_F(BillTable, NewIdsGoAboveEveryIdOfTheWholeFile) {
  OpenOver({});
  TB_BillRecord bill = MakeBill(0, 1, 100, 5);
  EXPECT_EQ(table_.Add(&bill), 0);
  EXPECT_EQ(bill.id, 1);

  table_.Close();
  table_.ForgetKeptChanges();  // as a login does once the file holds bill 1
  // Bill 50 belongs to a project of another book: the open book's bills
  // end at 9, yet 10 would collide with nothing only by luck.
  OpenOver({MakeBill(9, 1, 1, 1), MakeBill(50, 2, 1, 1), MakeBill(3, 1, 1, 1), MakeBill(7, 1, 1, 1)});
  EXPECT_EQ(Ids([&] {
              std::vector<TB_BillRecord> all;
              table_.GetAll(&all);
              return all;
            }()),
            (std::vector<int32_t>{3, 7, 9}));
  EXPECT_EQ(table_.Add(&bill), 0);
  EXPECT_EQ(bill.id, 51);

  // Bill 51 is not in the file yet (it waits in the journal): after
  // reopening, the next bill still goes above it.
  table_.Close();
  std::vector<int32_t> projects = {2};
  ASSERT_TRUE(table_.Open(path_, &projects));
  EXPECT_EQ(table_.Add(&bill), 0);
  EXPECT_EQ(bill.id, 52);
}

// A bill file whose largest id was INT32_MAX once gave the next bill
// -2147483648, and the one after that the same id again.
TEST_F(BillTable, NoNewIdPastTheLargest32BitIdIsRefusedWith8) {
  TB_BillRecord last = MakeBill(1, 1, 1, 1);
  last.id = 2147483647;
  OpenOver({last});
  TB_BillRecord bill = MakeBill(0, 1, 100, 5);
  EXPECT_EQ(table_.Add(&bill), 8);
  EXPECT_EQ(table_.Count(), 1);
  EXPECT_TRUE(g_events.empty());
}

TEST_F(BillTable, DuplicateIdsOfOldFilesAreLoadedAndTheFirstIsFound) {
  TB_BillRecord first = MakeBill(5, 1, 1, 1), second = MakeBill(5, 1, 1, 2);
  OpenOver({MakeBill(8, 1, 1, 1), first, second});
  EXPECT_EQ(table_.Count(), 3);
  ASSERT_NE(table_.FindById(5), nullptr);
  EXPECT_EQ(table_.FindById(5)->money, 1);
  EXPECT_EQ(table_.Delete(5), 0);
  ASSERT_NE(table_.FindById(5), nullptr);
  EXPECT_EQ(table_.FindById(5)->money, 2);
}

// The journal hears of a change before the checkers book it on the
// accounts: a process killed in between leaves the totals behind the bills,
// which the next login's recount mends, never ahead of them.
TEST_F(BillTable, ChangesTellTheCallbackThenRunTheCheckersInOrder) {
  OpenOver({MakeBill(1, 1, 1, 1), MakeBill(2, 1, 1, 1)});
  table_.AddChecker(RecordCheck, const_cast<char*>("a"));
  table_.AddChecker(RecordCheck, const_cast<char*>("b"));
  table_.AddChecker(RecordCheck, const_cast<char*>("c"));  // never reached: "b" answers false

  TB_BillRecord bill = MakeBill(0, 1, 1, 4);
  EXPECT_EQ(table_.Add(&bill), 0);
  TB_BillRecord changed = bill;
  changed.money = 6;
  EXPECT_EQ(table_.Modify(changed), 0);
  EXPECT_EQ(table_.FindById(3)->money, 6);
  EXPECT_EQ(table_.Delete(1), 0);
  EXPECT_EQ(g_events, (std::vector<std::string>{"callback 0 TB_BillRecord 3", "a 0 3", "b 0 3",
                                                "callback 1 TB_BillRecord 3", "a 1 3 6.000000", "b 1 3 6.000000",
                                                "callback 2 DelEntity 10: 1", "a 2 1", "b 2 1"}));
}

// A change whose journal line was not written is not made: the bill would
// be lost at the next login while its amount stayed on the account.
TEST_F(BillTable, AChangeTheJournalRefusesAnswers15AndChangesNothing) {
  OpenOver({MakeBill(1, 1, 1, 1), MakeBill(2, 1, 1, 1)});
  table_.AddChecker(RecordCheck, const_cast<char*>("a"));
  g_journal_writes = false;
  TB_BillRecord bill = MakeBill(0, 1, 1, 4);
  TB_BillRecord changed = MakeBill(1, 1, 1, 9);
  // clang-format off
  const struct { const char* what; int32_t result; } cases[] = {
      {"add", table_.Add(&bill)},
      {"modify", table_.Modify(changed)},
      {"delete", table_.Delete(2)},
      {"delete many", table_.DeleteMany({1, 2})},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(c.result, 15) << c.what;
  for (const std::string& event : g_events) EXPECT_EQ(event.rfind("callback", 0), 0u) << event;
  std::vector<TB_BillRecord> left;
  table_.GetAll(&left);
  EXPECT_EQ(Ids(left), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(left[0].money, 1);
  // The id the failed add took is given again.
  g_journal_writes = true;
  EXPECT_EQ(table_.Add(&bill), 0);
  EXPECT_EQ(bill.id, 3);
}

// Context: the money the gate refuses, answered with 7.
int32_t RefuseMoney(void* context, const TB_BillRecord& record) {
  return record.money == *static_cast<const double*>(context) ? 7 : 0;
}

// Every add and modify passes the gate, whoever calls them; what the file
// holds is loaded as it is.
TEST_F(BillTable, TheGateRefusesAddsAndModifiesButNeverWhatTheFileHolds) {
  double refused = 13;
  TB_BillRecord stored = MakeBill(1, 1, 1, 13);
  table_.SetGate(RefuseMoney, &refused);
  OpenOver({stored, MakeBill(2, 1, 1, 2)});
  table_.AddChecker(RecordCheck, const_cast<char*>("a"));
  TB_BillRecord bill = MakeBill(0, 1, 1, 13);
  TB_BillRecord changed = MakeBill(2, 1, 1, 13);
  // clang-format off
  const struct { const char* what; int32_t result, expected; } cases[] = {
      {"add refused", table_.Add(&bill), 7},
      {"modify refused", table_.Modify(changed), 7},
      {"deleting the loaded bill of that money", table_.Delete(1), 0},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
  EXPECT_EQ(bill.id, 0);
  EXPECT_EQ(g_events, (std::vector<std::string>{"callback 2 DelEntity 10: 1", "a 2 1"}));
  ASSERT_NE(table_.FindById(2), nullptr);
  EXPECT_EQ(table_.FindById(2)->money, 2);
  bill.money = 4;
  EXPECT_EQ(table_.Add(&bill), 0);
  EXPECT_EQ(bill.id, 3);
}

TEST_F(BillTable, RefusedAndUnknownChangesRunNothing) {
  TB_BillRecord fixed = MakeBill(1, 1, 1, 1);
  fixed.entity_flag = FLAG_FORBID_UPDATE | FLAG_FORBID_DELETE;
  OpenOver({fixed});
  table_.AddChecker(RecordCheck, const_cast<char*>("a"));
  TB_BillRecord freed = fixed;
  freed.entity_flag = 0;  // the stored flag decides, not the new one
  // clang-format off
  const struct { const char* what; int32_t result, expected; } cases[] = {
      {"modify refused", table_.Modify(freed), 6},
      {"delete refused", table_.Delete(1), 6},
      {"modify unknown", table_.Modify(MakeBill(9, 1, 1, 1)), 10},
      {"delete unknown", table_.Delete(9), 10},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
  EXPECT_TRUE(g_events.empty());
  EXPECT_EQ(table_.FindById(1)->entity_flag, fixed.entity_flag);
}

TEST_F(BillTable, DeleteManyRemovesEachListedIdOnceAndAlwaysTellsTheCallback) {
  TB_BillRecord fixed = MakeBill(4, 1, 1, 1);
  fixed.entity_flag = FLAG_FORBID_DELETE;
  OpenOver({MakeBill(1, 1, 1, 1), MakeBill(2, 1, 1, 1), MakeBill(3, 1, 1, 1), fixed});
  table_.AddChecker(RecordCheck, const_cast<char*>("a"));
  EXPECT_EQ(table_.DeleteMany({3, 1, 3, 4, 99}), 0);
  EXPECT_EQ(table_.DeleteMany({99, 4}), 10);
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"callback 2 DelEntity 10: 1 3", "a 2 1 3", "callback 2 DelEntity 10:", "a 2"}));
  std::vector<TB_BillRecord> left;
  table_.GetAll(&left);
  EXPECT_EQ(Ids(left), (std::vector<int32_t>{2, 4}));
}

// "id:money" of every bill VisitAllBills hands on, ascending by id, with
// its answer first.
std::vector<std::string> AllBills(const CTBBillRecord& table, const std::string& path) {
  std::vector<std::pair<int32_t, double>> bills;
  const bool read = table.VisitAllBills(path, [&bills](const TB_BillRecord* rows, size_t count) {
    for (size_t at = 0; at < count; ++at) {
      const double money = rows[at].money;  // packed: copied
      bills.emplace_back(rows[at].id, money);
    }
  });
  std::sort(bills.begin(), bills.end());
  std::vector<std::string> out = {read ? "read" : "not read"};
  for (const auto& [id, money] : bills) out.push_back(std::to_string(id) + ":" + std::to_string(int(money)));
  return out;
}

// A master record's uses are counted over every bill of the set in its
// newest state, whichever book is open: the file's rows, none deleted,
// with the changes of any book laid over them, as an Open shows them.
TEST_F(BillTable, AllBillsAreTheFileWithTheChangesOfEveryBookLaidOver) {
  TB_BillRecord gone = MakeBill(6, 2, 1, 6);
  gone.entity_flag |= FLAG_IS_DELETED;  // an older file's deleted row
  // Out of id order: the Open sorts the file.
  OpenOver({MakeBill(3, 1, 1, 3), MakeBill(1, 1, 1, 1), MakeBill(5, 2, 1, 5), MakeBill(2, 1, 1, 2), gone,
            MakeBill(4, 2, 1, 4)});
  TB_BillRecord changed = *table_.FindById(2);
  changed.money = 20;
  ASSERT_EQ(table_.Modify(changed), 0);
  ASSERT_EQ(table_.Delete(3), 0);
  TB_BillRecord added = MakeBill(0, 1, 1, 7);
  ASSERT_EQ(table_.Add(&added), 0);
  // The other book's bills change once it is open.
  ASSERT_TRUE(table_.Close());
  std::vector<int32_t> other = {2};
  ASSERT_TRUE(table_.Open(path_, &other));
  changed = *table_.FindById(4);
  changed.money = 40;
  ASSERT_EQ(table_.Modify(changed), 0);
  ASSERT_EQ(table_.Delete(5), 0);
  const std::string copy = dir_ / "copy.dat";
  ASSERT_TRUE(zel_test::CopyFileTo(path_, copy));

  using Bills = std::vector<std::string>;
  const Bills changes = {"2:20", "4:40", "7:7"};
  EXPECT_EQ(AllBills(table_, path_), (Bills{"read", "1:1", "2:20", "4:40", "7:7"}));
  // The changes belong to the file the table opened.
  EXPECT_EQ(AllBills(table_, copy), (Bills{"read", "1:1", "2:2", "3:3", "4:4", "5:5"}));
  EXPECT_EQ(AllBills(table_, dir_ / "none.dat"), (Bills{"read"}));
  ASSERT_EQ(std::remove(path_.c_str()), 0);
  EXPECT_EQ(AllBills(table_, path_), (Bills{"read", "2:20", "4:40", "7:7"}));
  ASSERT_EQ(mkdir(path_.c_str(), 0700), 0);  // a file that cannot be mapped
  EXPECT_EQ(AllBills(table_, path_), (Bills{"not read", "2:20", "4:40", "7:7"}));
}

// The bills a login keeps for a file that cannot take them yet are laid
// over it the same way, over rows in any order (a file no book opened).
TEST_F(BillTable, KeptBillsAreLaidOverAFileOutOfIdOrder) {
  TB_BillRecord gone = MakeBill(8, 1, 1, 8);
  gone.entity_flag |= FLAG_IS_DELETED;
  ASSERT_TRUE(zel_test::WriteBytes(
      path_, zel_test::BillBytes({MakeBill(9, 1, 1, 9), MakeBill(3, 1, 1, 3), gone, MakeBill(5, 2, 1, 5),
                                  MakeBill(1, 1, 1, 1), MakeBill(7, 1, 1, 7)})));
  table_.KeepUnwrittenBills(path_, {MakeBill(3, 1, 1, 30), MakeBill(7, 1, 1, 70), MakeBill(11, 1, 1, 11)});
  EXPECT_EQ(AllBills(table_, path_), (std::vector<std::string>{"read", "1:1", "3:30", "5:5", "7:70", "9:9", "11:11"}));
}

TEST_F(BillTable, CountsAndPlainSelections) {
  std::vector<TB_BillRecord> bills;
  for (int32_t id = 1; id <= 12; ++id) bills.push_back(MakeBill(id, 1, 1, 1));  // person 1+id%7, account 1+id%5
  bills[4].project = 2;                                                         // id 5, outside the book
  OpenOver(bills);
  std::vector<int32_t> two_and_one = {2, 1};
  std::vector<TB_BillRecord> out;
  EXPECT_EQ(table_.Count(), 11);
  EXPECT_EQ(table_.CountByPerson(2), 2);   // ids 1, 8
  EXPECT_EQ(table_.CountByAccount(3), 3);  // ids 2, 7, 12
  EXPECT_EQ(table_.CountByProject(1), 11);
  EXPECT_EQ(table_.CountInProjects(&two_and_one), 11);
  EXPECT_EQ(two_and_one, (std::vector<int32_t>{1, 2}));
  std::vector<int32_t> none = {3};
  EXPECT_EQ(table_.FindLastInProjects(&none), nullptr);
  EXPECT_EQ(table_.FindLastInProjects(&two_and_one)->id, 12);
  EXPECT_EQ(table_.SelectByAccount(3, &out), 3);
  EXPECT_EQ(Ids(out), (std::vector<int32_t>{2, 7, 12}));
  EXPECT_EQ(table_.SelectByBillTypes({2, 3}, &out), 3);  // bill type 1+id%11
  EXPECT_EQ(Ids(out), (std::vector<int32_t>{1, 2, 12}));
  EXPECT_EQ(table_.SelectByPerson(99, &out), 0);
  EXPECT_TRUE(out.empty());
}

TEST_F(BillTable, SelectCountsMatchingRowsUpToMaxCnt) {
  std::vector<TB_BillRecord> bills;
  for (int32_t id = 1; id <= 20; ++id) bills.push_back(MakeBill(id, 1, 1000 - id, 1));
  for (int32_t id : {2, 4, 7, 12, 15, 19}) bills[static_cast<size_t>(id - 1)].accounting_account = 42;
  OpenOver(bills);
  std::vector<TB_BillRecord> out;
  BRRequestFilter filter;
  filter.accounting_account = 42;
  filter.max_cnt = 5;
  EXPECT_EQ(table_.Select(filter, &out), 5);
  EXPECT_EQ(Ids(out), (std::vector<int32_t>{2, 4, 7, 12, 15}));
  filter.b_back_range = true;
  table_.Select(filter, &out);
  EXPECT_EQ(Ids(out), (std::vector<int32_t>{4, 7, 12, 15, 19}));

  // Ordered by time (which runs against the ids), the newest are the lowest ids.
  filter.vec_order_fn.push_back([](const TB_BillRecord& a, const TB_BillRecord& b) { return a.t_time < b.t_time; });
  filter.max_cnt = 2;
  table_.Select(filter, &out);
  EXPECT_EQ(Ids(out), (std::vector<int32_t>{4, 2}));

  // Rows equal under the ordering keep id order.
  filter.vec_order_fn = {[](const TB_BillRecord&, const TB_BillRecord&) { return false; }};
  filter.max_cnt = 3;
  table_.Select(filter, &out);
  EXPECT_EQ(Ids(out), (std::vector<int32_t>{12, 15, 19}));
  filter.b_back_range = false;
  table_.Select(filter, &out);
  EXPECT_EQ(Ids(out), (std::vector<int32_t>{2, 4, 7}));

  filter.select_fn = [](const BRRequestFilter&, const std::vector<TB_BillRecord>& rows,
                        std::vector<TB_BillRecord>* selected) { selected->push_back(rows.front()); };
  table_.Select(filter, &out);
  EXPECT_EQ(Ids(out), (std::vector<int32_t>{1}));  // alone: it ignores the account

  BRRequestFilter any;  // empty sets ask nothing, max_cnt 0 gives nothing
  EXPECT_EQ(table_.Select(any, &out), 0);
  any.max_cnt = 100;
  EXPECT_EQ(table_.Select(any, &out), 20);
}

TEST_F(BillTable, TheNewest20Of30BillsOfOneAccountAmong10000Ascending) {
  std::mt19937 random(5);
  std::vector<TB_BillRecord> bills;
  for (int32_t id = 1; id <= 10000; ++id) {
    TB_BillRecord bill = MakeBill(id, 1, 1262304000 + static_cast<int32_t>(random() % 300000000), 1);
    bill.accounting_account = 1 + static_cast<int32_t>(random() % 5);
    bills.push_back(bill);
  }
  std::vector<size_t> picks(10000);
  for (size_t i = 0; i < picks.size(); ++i) picks[i] = i;
  std::shuffle(picks.begin(), picks.end(), random);
  std::vector<TB_BillRecord> of_account;
  for (size_t i = 0; i < 30; ++i) {
    bills[picks[i]].accounting_account = 77;
    of_account.push_back(bills[picks[i]]);
  }
  OpenOver(bills);

  // The filter of an account's page: its account, ordered by time, walked
  // from the newest.
  BRRequestFilter filter;
  filter.accounting_account = 77;
  filter.vec_order_fn.push_back([](const TB_BillRecord& a, const TB_BillRecord& b) { return a.t_time < b.t_time; });
  filter.max_cnt = 20;
  filter.b_back_range = true;
  std::vector<TB_BillRecord> out;
  ASSERT_EQ(table_.Select(filter, &out), 20);

  std::stable_sort(of_account.begin(), of_account.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  std::stable_sort(of_account.begin(), of_account.end(),
                   [](const auto& a, const auto& b) { return a.t_time < b.t_time; });
  const std::vector<TB_BillRecord> newest(of_account.end() - 20, of_account.end());
  EXPECT_EQ(Ids(out), Ids(newest));
}

// The list of a category page: its subtree's newest max_cnt bills by time,
// picked without ordering them all, must be exactly the newest max_cnt of a
// plain stable ordering of the matching bills (ties keep id order), oldest
// first on an entity page, newest first on the bill book's.
TEST_F(BillTable, TheNewestBillsOfCategoriesEqualThePlainStableOrdering) {
  std::vector<TB_BillRecord> bills;
  for (int32_t id = 1; id <= 200; ++id) {
    // Times in few distinct values (many ties), running against the ids.
    TB_BillRecord bill = MakeBill(id, 1, 5000 - (id * 13) % 9 * 100, 1);
    bill.bill_type = 1 + (id * 7) % 6;
    bills.push_back(bill);
  }
  OpenOver(bills);
  auto earlier = [](const TB_BillRecord& a, const TB_BillRecord& b) { return a.t_time < b.t_time; };
  auto later = [](const TB_BillRecord& a, const TB_BillRecord& b) { return a.t_time > b.t_time; };
  const struct {
    std::vector<int32_t> types;  // ascending
    int32_t max_cnt;
    bool newest_first;
  } kCases[] = {
      {{2, 3}, 0, false},
      {{2, 3}, 1, false},
      {{2, 3}, 10, false},
      {{2, 3}, 10, true},
      {{2, 3}, 500, false},
      {{2, 3}, 500, true},
      {{1, 2, 3, 4, 5, 6}, 37, false},
      {{4}, 1, true},
      {{98, 99}, 10, false},  // ids no bill names
      {{3, 99}, 5, false},
      {{}, 7, false},  // an empty set asks nothing
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.types.size() << " types, max_cnt " << c.max_cnt << " newest first "
                                      << c.newest_first);
    BRRequestFilter filter;
    filter.vec_bill_type = c.types;
    filter.max_cnt = c.max_cnt;
    filter.b_back_range = !c.newest_first;
    filter.vec_order_fn.assign(1, c.newest_first ? BROrderFn(later) : BROrderFn(earlier));
    std::vector<TB_BillRecord> out;
    table_.Select(filter, &out);

    std::vector<TB_BillRecord> all, matching;
    table_.GetAll(&all);
    for (const TB_BillRecord& bill : all)
      if (c.types.empty() || std::binary_search(c.types.begin(), c.types.end(), bill.bill_type))
        matching.push_back(bill);
    std::stable_sort(matching.begin(), matching.end(), c.newest_first ? BROrderFn(later) : BROrderFn(earlier));
    const size_t wanted = std::min(matching.size(), static_cast<size_t>(c.max_cnt));
    const std::vector<TB_BillRecord> expected =
        c.newest_first ? std::vector<TB_BillRecord>(matching.begin(), matching.begin() + wanted)
                       : std::vector<TB_BillRecord>(matching.end() - wanted, matching.end());
    EXPECT_EQ(Ids(out), Ids(expected));
  }
}

bool LaterTime(const TB_BillRecord& a, const TB_BillRecord& b) { return a.t_time > b.t_time; }
bool EarlierTime(const TB_BillRecord& a, const TB_BillRecord& b) { return a.t_time < b.t_time; }

// A filter seen before is answered from its kept answer and the bills
// added since; every other change must not leave a kept answer stale.
TEST_F(BillTable, ASelectionAskedAgainFollowsEveryChangeSinceTheLastCall) {
  std::vector<TB_BillRecord> bills;
  for (int32_t id = 1; id <= 300; ++id) {
    TB_BillRecord bill = MakeBill(id, 1, 5000 - (id * 13) % 9 * 100, 1);  // many ties
    bill.bill_type = 1 + (id * 7) % 6;
    bills.push_back(bill);
  }
  OpenOver(bills);
  std::vector<BRRequestFilter> filters(6);
  filters[0].vec_order_fn.assign(1, &LaterTime);    // the bill book's list
  filters[1].vec_order_fn.assign(1, &EarlierTime);  // an entity page's
  filters[1].b_back_range = true;
  filters[3].b_back_range = true;
  filters[4].vec_order_fn.assign(
      1, [](const TB_BillRecord& a, const TB_BillRecord& b) { return a.t_time > b.t_time; });  // never kept
  for (BRRequestFilter& filter : filters) {
    filter.vec_bill_type = {2, 3};
    filter.max_cnt = 20;
  }
  filters[5].vec_order_fn.assign(1, &EarlierTime);  // more room than matching bills
  filters[5].b_back_range = true;
  filters[5].max_cnt = 1000;
  auto expect_fresh = [&](const char* step) {
    std::vector<TB_BillRecord> all, got, want;
    table_.GetAll(&all);
    for (size_t i = 0; i < filters.size(); ++i) {
      table_.Select(filters[i], &got);
      tables::SelectBillRecords(all, filters[i], &want);
      ASSERT_EQ(got.size(), want.size()) << step << ", filter " << i;
      for (size_t row = 0; row < got.size(); ++row) {
        EXPECT_EQ(got[row].id, want[row].id) << step << ", filter " << i << " #" << row;
        EXPECT_EQ(got[row].t_time, want[row].t_time) << step << ", filter " << i << " #" << row;
        const double got_money = got[row].money, want_money = want[row].money;  // packed rows
        EXPECT_EQ(got_money, want_money) << step << ", filter " << i << " #" << row;
      }
    }
  };
  expect_fresh("first");
  const struct {
    const char* step;
    int32_t t_time, bill_type;
  } added[] = {{"added the newest", 9000, 2},
               {"added one no filter takes", 9500, 5},
               {"added the oldest", 100, 3},
               {"added a tie", 4200, 3}};
  for (const auto& a : added) {
    TB_BillRecord bill = MakeBill(0, 1, a.t_time, 1);
    bill.bill_type = a.bill_type;
    ASSERT_EQ(table_.Add(&bill), 0);
    expect_fresh(a.step);
  }
  // Several bills between two calls: the newest, ties among themselves and
  // with kept rows, and the oldest.
  for (const int32_t t_time : {9700, 4200, 4200, 9700, 100}) {
    TB_BillRecord bill = MakeBill(0, 1, t_time, 1);
    bill.bill_type = 2;
    ASSERT_EQ(table_.Add(&bill), 0);
  }
  expect_fresh("added five at once");
  std::vector<TB_BillRecord> newest;
  table_.Select(filters[0], &newest);
  TB_BillRecord moved = newest[3];
  moved.t_time = 50;
  moved.money = 99;
  ASSERT_EQ(table_.Modify(moved), 0);
  expect_fresh("modified a listed bill");
  ASSERT_EQ(table_.Delete(newest[0].id), 0);
  expect_fresh("deleted a listed bill");
  ASSERT_EQ(table_.DeleteMany({newest[1].id, newest[2].id}), 0);
  expect_fresh("deleted two");
  TB_BillRecord last = MakeBill(0, 1, 9900, 1);
  last.bill_type = 3;
  ASSERT_EQ(table_.Add(&last), 0);
  expect_fresh("added after the deletions");
  filters[0].max_cnt = 5;
  expect_fresh("another count");
}

}  // namespace
