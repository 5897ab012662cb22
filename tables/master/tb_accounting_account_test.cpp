// The account table: its two files, the balance rule under bill changes,
// transfers and their refusals, Modify and failed saves.

#include "tables/master/tb_accounting_account.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/text/amount_cents.h"
#include "base/time/local_now.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/testing/bill_file_fixture.h"
#include "tables/testing/blocked_folder.h"
#include "tables/testing/change_log.h"
#include "tables/testing/table_test_root.h"
#include "tables/xml_table/table_document.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TableChanges;
using zel_test::TablesRoot;

// Sets the balance too, because Add stores the amounts as the caller gives them and does not work
// out the balance.
TB_AccountingAccount NewAccount(const char* name, double initial) {
  TB_AccountingAccount account;
  std::snprintf(account.name, sizeof(account.name), "%s", name);
  account.initial_money = initial;
  account.balance = initial;
  return account;
}

// Accounts are named, not numbered, in a request; Transfer looks both up.
AccTransInfo Request(const char* from, const char* to, double money) {
  AccTransInfo request;
  std::snprintf(request.acc_from, sizeof(request.acc_from), "%s", from);
  std::snprintf(request.acc_to, sizeof(request.acc_to), "%s", to);
  request.money = money;
  std::snprintf(request.comment, sizeof(request.comment), "%s", "move");
  return request;
}

// The balance rule over the stored totals.
// The balance the rule gives, in whole cents as the table keeps it.
double RuleBalance(const TB_AccountingAccount& account) {
  using base::CentsOf;
  // Each term becomes cents before the sum, the same way SetTotals does it, so the result can be
  // compared exactly.
  return base::AmountOfCents(CentsOf(account.initial_money) + CentsOf(account.total_income) -
                             CentsOf(account.total_expense) + CentsOf(account.transfer_in) -
                             CentsOf(account.transfer_out));
}

// Gives each test a table over two files in a fresh folder. The members are declared folder first
// and table last, so the table is destroyed while its folder still exists.
class AccountTable : public testing::Test {
 protected:
  void SetUp() override {
    // The change log is shared between tests, so entries of an earlier one must go first.
    TableChanges().clear();
    // Open answers false but still keeps both paths, which is why later saves can create the
    // files.
    EXPECT_FALSE(table_.Open(accounts_.c_str(), transfers_.c_str()));  // a new set: no files yet
  }
  // Adds the accounts named with their initial amounts; answers their ids.
  std::vector<int32_t> AddAccounts(const std::vector<std::pair<const char*, double>>& accounts) {
    std::vector<int32_t> ids;
    for (const auto& [name, initial] : accounts) {
      // A local copy, since Add writes the new id into the record it is given.
      auto account = NewAccount(name, initial);
      EXPECT_EQ(table_.Add(&account), 0);
      ids.push_back(account.id);
    }
    return ids;
  }
  // Reads a file through a document of its own, so tests see what is on disk and not what the
  // table holds in memory.
  template <class Root>
  Root ReadFile(const std::string& path) {
    Root root;
    // No saved count is negative, so a total that did not come from the file stands out.
    root.total = -1;
    CTableDocument(TablesRoot(), "temp").Load(path.c_str(), MdClassOf<Root>(), &root);
    return root;
  }

  zel_test::TempDir dir_;
  std::string accounts_ = dir_ / "accounting_account.xml";
  std::string transfers_ = dir_ / "acc_transfer.xml";
  CTBAccountingAccount table_{TablesRoot(), &zel_test::RecordTableChange};
};

TEST_F(AccountTable, OpenAnswersTrueOnlyWhenBothFilesLoad) {
  // Creates the account file, which the cases below open again through tables of their own.
  AddAccounts({{"cash", 10}});
  auto other = NewAccount("other", 0);
  rt_TB_AccountingAccount wrong_root;
  // One record of the account type is enough: the transfer load must refuse the file for its root
  // type.
  wrong_root.vec_acc.push_back(other);
  const std::string wrong = dir_ / "wrong.xml";
  ASSERT_TRUE(
      CTableDocument(TablesRoot(), "temp").Save(wrong.c_str(), MdClassOf<rt_TB_AccountingAccount>(), &wrong_root, 1));
  // A transfer file without transfers still counts as loaded.
  rt_TB_AccTransfer no_transfers;
  ASSERT_TRUE(
      CTableDocument(TablesRoot(), "temp").Save(transfers_.c_str(), MdClassOf<rt_TB_AccTransfer>(), &no_transfers, 1));

  struct Case {
    std::string accounts;
    std::string transfers;
    bool opened;
  };
  // The first case loads both files; each of the others spoils one of them and expects false.
  const Case cases[] = {
      {accounts_, transfers_, true},
      {dir_ / "missing.xml", transfers_, false},
      {accounts_, dir_ / "missing.xml", false},
      {accounts_, wrong, false},  // an account file where the transfers belong
  };
  for (const Case& c : cases) {
    // A new table for each case, so that no records from an earlier Open can satisfy the lookup.
    CTBAccountingAccount table(TablesRoot(), nullptr);
    EXPECT_EQ(table.Open(c.accounts.c_str(), c.transfers.c_str()), c.opened) << c.accounts << " " << c.transfers;
    // The file that loaded is there whatever the other did.
    EXPECT_EQ(table.FindByName("cash") != nullptr, c.accounts == accounts_);
  }
}

TEST_F(AccountTable, AddWritesTheCountAsTotal) {
  rt_TB_AccountingAccount root;
  // Disagrees with the single record on purpose. A total raised by one would become 8, while one
  // taken from the record count becomes 2.
  root.total = 7;
  root.vec_acc.push_back(NewAccount("cash", 0));
  root.vec_acc[0].id = 4;
  ASSERT_TRUE(
      CTableDocument(TablesRoot(), "temp").Save(accounts_.c_str(), MdClassOf<rt_TB_AccountingAccount>(), &root, 1));
  // The transfer file does not exist: Open answers false, the accounts load.
  (void)table_.Open(accounts_.c_str(), transfers_.c_str());
  auto card = NewAccount("card", 0);
  ASSERT_EQ(table_.Add(&card), 0);
  // One above the stored id 4, although the table holds only one account.
  EXPECT_EQ(card.id, 5);
  auto again = NewAccount("card", 0);
  // 9 is kTableNameTaken. The refused record is not stored, so the total checked next stays at 2.
  EXPECT_EQ(table_.Add(&again), 9);
  EXPECT_EQ(ReadFile<rt_TB_AccountingAccount>(accounts_).total, 2);
}

// An account deleted after transfers named it, then a new account: the new
// one took the freed id and with it the transfers, which every later login
// counted against its zero totals.
TEST_F(AccountTable, ANewAccountNeverTakesAnIdThatTransfersOrOtherRecordsName) {
  const auto ids = AddAccounts({{"cash", 200}, {"card", 0}});
  // The transfer record now names both ids and outlives the deletion of "card".
  ASSERT_EQ(table_.Transfer(1, Request("cash", "card", 100)), 0);
  ASSERT_EQ(table_.Delete(ids[1]), 0);
  auto again = NewAccount("new card", 0);
  ASSERT_EQ(table_.Add(&again), 0);
  // Only "cash" is left in the table, but the transfer still names ids[1], so the new id lies
  // above that.
  EXPECT_EQ(again.id, ids[1] + 1);
  auto named_elsewhere = NewAccount("savings", 0);
  ASSERT_EQ(table_.Add(&named_elsewhere, 40), 0);  // a bill names account 40
  EXPECT_EQ(named_elsewhere.id, 41);
  auto below = NewAccount("wallet", 0);
  ASSERT_EQ(table_.Add(&below, 2), 0);
  // The 2 passed in is a floor and not a wish: the table already holds 41, so the next id is 42.
  EXPECT_EQ(below.id, 42);
  auto none_left = NewAccount("last", 0);
  // No 32-bit id lies above the largest one, so NextId gives 0 and Add answers kTableBadParam.
  EXPECT_EQ(table_.Add(&none_left, std::numeric_limits<int32_t>::max()), 8);
}

// Adds, changes and deletes 1,000 random bills over three accounts through
// the bill table, with a few transfers between; every account must end
// with the totals the bills give and the balance the rule gives, in memory
// and in its file.
TEST_F(AccountTable, RandomBillsKeepEveryBalanceEqualToTheRule) {
  const auto ids = AddAccounts({{"cash", 100}, {"card", 2500.5}, {"bank", 0}});
  const std::string bill_path = dir_ / "bill_record.dat";
  // The walk starts from an empty bill file, so all bills found at the end were made by it.
  ASSERT_TRUE(zel_test::WriteBytes(bill_path, ""));
  CTBBillRecord bills(nullptr);
  std::vector<int32_t> projects{1};
  ASSERT_TRUE(bills.Open(bill_path, &projects));
  // From here on the bill table's changes reach the accounts through the checker, as they do
  // outside the test.
  bills.AddChecker(&CTBAccountingAccount::OnBillRecordChanged, &table_);

  // The fixed seed makes every run take the same steps, so a failure can be repeated.
  std::mt19937 random(16);
  const auto pick = [&random](size_t n) { return static_cast<size_t>(random() % n); };
  const auto cents = [&random] {
    // Between -100000 and 100000 cents. A value of 12345 becomes 123.45, while 12340 is a multiple
    // of ten and becomes 0.
    const int value = static_cast<int>(random() % 200001) - 100000;
    return value % 10 == 0 ? 0.0 : value / 100.0;  // some bills of amount 0
  };
  for (int step = 0; step < 1000; ++step) {
    std::vector<TB_BillRecord> all;
    bills.GetAll(&all);
    // Below five bills the step is an add, so the picks further down have something to choose
    // from. Otherwise 0 to 4 add, 5 to 7 change, 8 deletes one and 9 deletes up to three.
    const size_t kind = all.size() < 5 ? 0 : pick(10);
    if (kind < 5) {
      auto bill = zel_test::MakeBill(0, 1, 1400000000 + step, cents());
      bill.accounting_account = ids[pick(3)];
      (void)bills.Add(&bill);  // the walk checks the totals, not each step
    } else if (kind < 8) {
      auto bill = all[pick(all.size())];
      bill.money = cents();
      // The account may change along with the amount, which makes the checker move money between
      // two accounts.
      bill.accounting_account = ids[pick(3)];
      ASSERT_EQ(bills.Modify(bill), 0);
    } else if (kind < 9) {
      ASSERT_EQ(bills.Delete(all[pick(all.size())].id), 0);
    } else {
      // The picks may repeat or be gone already: the walk checks the totals.
      (void)bills.DeleteMany({all[pick(all.size())].id, all[pick(all.size())].id, all[pick(all.size())].id});
    }
    if (step % 100 == 0) {
      // From 0.01 to 50.00 in whole cents.
      const double amount = 0.01 * static_cast<double>(1 + pick(5000));
      // Steps 0, 200, 400 and so on draw on "card", the steps between them on "cash"; "bank"
      // receives each time.
      const int result = table_.Transfer(1, Request(step % 200 == 0 ? "card" : "cash", "bank", amount));
      // 8 is allowed because random expenses may have left the source without enough money.
      EXPECT_TRUE(result == 0 || result == 8) << result;
    }
  }

  std::vector<TB_BillRecord> all;
  bills.GetAll(&all);
  // Guards against a walk that ended nearly empty and so compared next to nothing.
  ASSERT_GT(all.size(), 100u);
  std::vector<TB_AccTransfer> transfers;
  ASSERT_GT(table_.GetAllTransfers(transfers), 0);
  // The last bill's write may still be running; without the wait the reload could read an older
  // file.
  ASSERT_TRUE(table_.WaitForSaves());
  CTBAccountingAccount reloaded(TablesRoot(), nullptr);
  ASSERT_TRUE(reloaded.Open(accounts_.c_str(), transfers_.c_str()));
  for (int32_t id : ids) {
    // Summed afresh from the surviving bills and transfers, independently of the steps by which
    // the table reached its totals.
    double income = 0, expense = 0, in = 0, out = 0;
    for (const TB_BillRecord& bill : all) {
      if (bill.accounting_account != id) continue;
      (bill.money > 0 ? income : expense) += std::fabs(bill.money);
    }
    for (const TB_AccTransfer& transfer : transfers) {
      if (transfer.acc_to == id) in += transfer.money;
      if (transfer.acc_from == id) out += transfer.money;
    }
    // The same checks run on the table in memory and on the one reloaded from its files.
    for (const TB_AccountingAccount* account : {table_.FindById(id), reloaded.FindById(id)}) {
      ASSERT_NE(account, nullptr);
      // The expected sums are added up as doubles and may differ in the last bits from totals kept
      // in cents. The tolerance is far below one cent.
      EXPECT_NEAR(account->total_income, income, 1e-6) << account->name;
      EXPECT_NEAR(account->total_expense, expense, 1e-6) << account->name;
      EXPECT_NEAR(account->transfer_in, in, 1e-9) << account->name;
      EXPECT_NEAR(account->transfer_out, out, 1e-9) << account->name;
      EXPECT_NEAR(account->balance, account->initial_money + income - expense + in - out, 1e-6) << account->name;
    }
  }
}

// Calls the checker directly, without a bill table, so each operation code and each bill form can
// be given by hand.
TEST_F(AccountTable, AChangedBillMovesItsAmountBetweenAccountsAndZeroCountsAsExpense) {
  const auto ids = AddAccounts({{"a", 0}, {"b", 0}});
  auto bill = zel_test::MakeBill(1, 1, 0, 100);
  bill.accounting_account = ids[0];
  // Operation 0 is an add: account "a" now has an income of 100. The second bill pointer is not
  // used.
  ASSERT_TRUE(CTBAccountingAccount::OnBillRecordChanged(0, &table_, &bill, nullptr));
  auto changed = bill;
  changed.money = -30;
  changed.accounting_account = ids[1];
  // Operation 1 takes the 100 off the income of "a" and books 30 as an expense of "b".
  ASSERT_TRUE(CTBAccountingAccount::OnBillRecordChanged(1, &table_, &bill, &changed));
  auto zero = bill;
  zero.money = 0;
  // An amount of 0 is not above 0, so it goes down the expense path and adds nothing.
  ASSERT_TRUE(CTBAccountingAccount::OnBillRecordChanged(0, &table_, &zero, nullptr));
  auto unknown = bill;
  unknown.accounting_account = 99;  // skipped silently
  ASSERT_TRUE(CTBAccountingAccount::OnBillRecordChanged(0, &table_, &unknown, nullptr));
  // 3 is no known operation. That alone makes the checker answer false; the unknown account above
  // did not.
  EXPECT_FALSE(CTBAccountingAccount::OnBillRecordChanged(3, &table_, &bill, nullptr));

  const TB_AccountingAccount* a = table_.FindById(ids[0]);
  const TB_AccountingAccount* b = table_.FindById(ids[1]);
  // 100 booked and 100 taken back leave exactly 0, with no rounding remainder.
  EXPECT_DOUBLE_EQ(a->total_income, 0);
  EXPECT_DOUBLE_EQ(a->total_expense, 0);
  EXPECT_DOUBLE_EQ(a->balance, 0);
  // The expense total is a positive 30, while the balance falls to -30.
  EXPECT_DOUBLE_EQ(b->total_expense, 30);
  EXPECT_DOUBLE_EQ(b->balance, -30);
  ASSERT_TRUE(table_.WaitForSaves());  // the checker saves behind the caller
  EXPECT_DOUBLE_EQ(ReadFile<rt_TB_AccountingAccount>(accounts_).vec_acc[1].balance, -30);
  // Holds the bytes the writer behind left, to be compared with those of a direct save of the same
  // records.
  const std::string behind = zel_test::ReadTextFile(accounts_);
  ASSERT_EQ(table_.Save(), 0);
  EXPECT_EQ(zel_test::ReadTextFile(accounts_), behind);  // the same bytes as a save of its own
}

TEST_F(AccountTable, TransfersRefuseTheSameAccountSmallAmountsAndOverdrafts) {
  // The first two balances lie close to the least amount of 0.01, so that a cent or half a cent
  // decides the outcome.
  AddAccounts({{"two cents", 0.02}, {"one and a half", 0.015}, {"hundred", 100}});
  // Drops the entries the three adds made; what follows counts transfers only.
  TableChanges().clear();
  const std::string file_before = zel_test::ReadTextFile(accounts_);
  struct Case {
    const char* from;
    const char* to;
    double money;
    int result;
  };
  // NaN has a case of its own because it compares false with every number, so a plain "less than
  // 0.01" test would let it pass. The last two cases show that an unknown name is refused on
  // either side.
  const Case refused[] = {
      {"hundred", "hundred", 1, 8},
      {"hundred", "two cents", 0.009, 8},
      {"hundred", "two cents", 0, 8},
      {"hundred", "two cents", -5, 8},
      {"hundred", "two cents", std::numeric_limits<double>::quiet_NaN(), 8},
      {"hundred", "two cents", 99.995, 8},       // would leave 0.005
      {"one and a half", "two cents", 0.01, 8},  // would leave 0.005
      {"hundred", "none", 1, 10},
      {"none", "hundred", 1, 10},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(table_.Transfer(3, Request(c.from, c.to, c.money)), c.result) << c.from << " " << c.to << " " << c.money;
  }
  // A refusal comes before the callback and before any save, so the log stays empty and the file
  // keeps its bytes.
  EXPECT_TRUE(TableChanges().empty());
  EXPECT_EQ(zel_test::ReadTextFile(accounts_), file_before);
  EXPECT_NE(access(transfers_.c_str(), F_OK), 0);  // no transfer saved yet

  // Taken around the transfers to bracket the creation time stored in them.
  const int64_t before = std::time(nullptr);
  EXPECT_EQ(table_.Transfer(3, Request("two cents", "one and a half", 0.01)), 0);  // leaves exactly 0.01
  // In cents, 10000 - 9999 leaves 1, which is just enough.
  EXPECT_EQ(table_.Transfer(3, Request("hundred", "two cents", 99.99)), 0);
  // The source now holds 0.01, and taking it would leave 0.
  EXPECT_EQ(table_.Transfer(3, Request("hundred", "two cents", 0.01)), 8);  // would empty it
  const int64_t after = std::time(nullptr);

  const TB_AccountingAccount* two = table_.FindByName("two cents");
  // The 0.02 it began with, less the 0.01 it sent, plus the 99.99 it received.
  EXPECT_DOUBLE_EQ(two->balance, 0.01 + 99.99);
  EXPECT_DOUBLE_EQ(two->transfer_out, 0.01);
  EXPECT_DOUBLE_EQ(table_.FindByName("one and a half")->transfer_in, 0.01);
  for (const char* name : {"two cents", "one and a half", "hundred"}) {
    const TB_AccountingAccount* account = table_.FindByName(name);
    const double balance = account->balance;  // packed: copied
    // Compared exactly and not within a tolerance, as both sides are built from whole cents.
    EXPECT_EQ(balance, RuleBalance(*account)) << name;
  }
  const auto file = ReadFile<rt_TB_AccTransfer>(transfers_);
  EXPECT_EQ(file.total, 2);
  ASSERT_EQ(file.vec_trans.size(), 2u);
  const TB_AccTransfer& second = file.vec_trans[1];
  // The refused requests used up no ids, so the second stored transfer has id 2.
  EXPECT_EQ(second.id, 2);
  EXPECT_EQ(second.acc_from, table_.GetIdByName("hundred"));
  EXPECT_EQ(second.acc_to, two->id);
  EXPECT_DOUBLE_EQ(second.money, 99.99);
  EXPECT_STREQ(second.comment, "move");
  EXPECT_EQ(second.create_by, 3);
  EXPECT_EQ(second.last_modify_by, 3);
  EXPECT_GE(second.t_create, before);  // UTC seconds, not the local clock
  EXPECT_LE(second.t_create, after);
  // Index 2 is "hundred", the third account added; its total must have reached the account file as
  // well.
  EXPECT_DOUBLE_EQ(ReadFile<rt_TB_AccountingAccount>(accounts_).vec_acc[2].transfer_out, 99.99);
  ASSERT_EQ(TableChanges().size(), 2u);  // the transfers only, not the accounts
  EXPECT_EQ(TableChanges()[1].type, "TB_AccTransfer");
  EXPECT_EQ(TableChanges()[1].id, 2);
}

// Checks run in the order unknown id, forbidden flag, taken name, and the result codes below
// depend on that order.
TEST_F(AccountTable, ModifyChecksInOrderAndMovesTheBalanceByTheInitialAmount) {
  const auto ids = AddAccounts({{"cash", 0}, {"card", 0}});
  auto locked = NewAccount("locked", 0);
  locked.entity_flag = FLAG_FORBID_UPDATE;
  ASSERT_EQ(table_.Add(&locked), 0);
  // Gives the account a balance that does not come from its initial amount, so the later change
  // can be seen to move it and not replace it.
  ASSERT_EQ(table_.AddIncome(ids[0], 7), 0);
  EXPECT_EQ(table_.AddExpense(99, 1), 10);

  EXPECT_EQ(table_.Modify(99, 1, "x", "", "", 0, 0, "", 2), 10);
  EXPECT_EQ(table_.Modify(locked.id, 1, "cash", "", "", 0, 0, "", 2), 6);  // the flag before the name
  // 9 because "cash" belongs to another account; an account may keep its own name, as the last
  // call shows.
  EXPECT_EQ(table_.Modify(ids[1], 1, "cash", "", "", 0, 0, "", 2), 9);
  // Removes the entries of the adds, so the single change below can be counted.
  TableChanges().clear();

  const std::string long_name(40, 'n');
  // Uses the same local clock as Modify; UTC seconds could lie hours away from the stamp.
  const int32_t before = base::LocalNow();
  ASSERT_EQ(table_.Modify(ids[0], 4, long_name.c_str(), "kind", "icon", 0x112233, 50, "memo", 2), 0);
  const TB_AccountingAccount* cash = table_.FindById(ids[0]);
  // The 40 characters are cut to 31, which leaves room for the ending zero.
  EXPECT_EQ(std::string(cash->name), long_name.substr(0, 31));
  EXPECT_STREQ(cash->type, "kind");
  EXPECT_STREQ(cash->image, "icon");
  EXPECT_STREQ(cash->comment, "memo");
  EXPECT_EQ(cash->person, 4);
  EXPECT_EQ(cash->color, 0x112233);
  EXPECT_EQ(cash->last_modify_by, 2);
  EXPECT_GE(cash->t_last_modify, before);
  EXPECT_LE(cash->t_last_modify, base::LocalNow());
  EXPECT_DOUBLE_EQ(cash->initial_money, 50);
  // The 7 already there plus the change of the initial amount from 0 to 50. The income total stays
  // at 7.
  EXPECT_DOUBLE_EQ(cash->balance, 57);
  EXPECT_DOUBLE_EQ(cash->total_income, 7);
  ASSERT_EQ(TableChanges().size(), 1u);
  EXPECT_EQ(TableChanges()[0].id, ids[0]);  // journalled before it is stored
  // The stored texts handed back in keep the account as it is.
  ASSERT_EQ(table_.Modify(ids[0], 4, cash->name, cash->type, cash->image, 0x112233, 50, cash->comment, 2), 0);
  // The last call passed pointers into the stored record itself. Its texts survive because Modify
  // builds the new record apart and stores it at the end.
  EXPECT_EQ(std::string(table_.FindById(ids[0])->name), long_name.substr(0, 31));
  EXPECT_STREQ(table_.FindById(ids[0])->comment, "memo");
}

// A change whose files were not written once stayed in memory, for the
// next save to write all the same. The totals follow the bills, which are
// journalled: they stay.
TEST_F(AccountTable, FailedSavesAnswer15AndUndoTheChangeButNotTheTotals) {
  // A folder inside the temporary one, so that it can be blocked by itself.
  const std::string folder = dir_ / "set";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string accounts = folder + "/accounting_account.xml";
  CTBAccountingAccount table(TablesRoot(), nullptr);
  EXPECT_FALSE(table.Open(accounts.c_str(), (folder + "/acc_transfer.xml").c_str()));
  auto cash = NewAccount("cash", 10);
  auto card = NewAccount("card", 0);
  // These two saves must succeed, as the account file has to exist before the folder is blocked.
  ASSERT_EQ(table.Add(&cash), 0);
  ASSERT_EQ(table.Add(&card), 0);
  const std::string before = zel_test::ReadTextFile(accounts);
  {
    // Blocks the folder until the end of this scope; the checks after it run with the folder
    // usable again.
    zel_test::BlockedFolder blocked(folder);
    // If the folder could still be written, the saves would succeed and the codes expected below
    // would mean nothing.
    ASSERT_TRUE(blocked.blocked());
    auto other = NewAccount("other", 0);
    // 15 is kTableFileError. The record had already been appended when the save failed, so the
    // next check shows it was taken out again.
    EXPECT_EQ(table.Add(&other), 15);
    EXPECT_EQ(table.FindByName("other"), nullptr);
    EXPECT_EQ(table.Modify(cash.id, 0, "renamed", "", "", 0, 50, "", 1), 15);
    EXPECT_NE(table.FindByName("cash"), nullptr);
    // An initial amount of 50 would have raised the balance from 10 to 50, so 10 shows that
    // amounts are restored along with the name.
    EXPECT_DOUBLE_EQ(table.FindById(cash.id)->balance, 10);
    EXPECT_EQ(table.Transfer(1, Request("cash", "card", 1)), 15);
    EXPECT_DOUBLE_EQ(table.FindById(card.id)->balance, 0);
    std::vector<TB_AccTransfer> transfers;
    // The transfer's record must be gone too, not only the money it moved.
    EXPECT_EQ(table.GetAllTransfers(transfers), 0);
    EXPECT_EQ(table.Delete(card.id), 15);
    EXPECT_NE(table.FindById(card.id), nullptr);
    // Here the failed save does not undo the change: the balance stays at 11, worked out from the
    // new totals.
    EXPECT_EQ(table.SetTotals(cash.id, 5, 2, 1, 3), 15);
    EXPECT_DOUBLE_EQ(table.FindById(cash.id)->balance, 10 + 5 - 2 + 1 - 3);
    EXPECT_EQ(table.Save(), 15);
  }
  // An unknown id is answered before any save, so this call does not write the totals that memory
  // still holds for "cash".
  EXPECT_EQ(table.SetTotals(99, 0, 0, 0, 0), 10);
  // The file still has its bytes from before the block, since none of the failed saves replaced
  // it.
  EXPECT_EQ(zel_test::ReadTextFile(accounts), before);
}

}  // namespace
