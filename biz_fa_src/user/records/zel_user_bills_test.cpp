// The user object's bill operations: checks, result codes, the journal and
// the accounts they move.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "biz_fa_src/pool/br_data_provider.h"
#include "biz_fa_src/runtime/biz_fa_base.h"
#include "biz_fa_src/testing/journal_faults.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "metadata/codecs/vexo_action_segment.h"

namespace {

using zel_test::DefaultBill;
using zel_test::JournalFaults;
using zel_test::SetText;
using zel_test::UserTest;

class UserBillTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  }
  // Read by copy: the stored bill is packed.
  double MoneyOf(int32_t id) {
    const TB_BillRecord* bill = user_->get_ptr_bill_record()->FindById(id);
    return bill != nullptr ? bill->money : 0;
  }
  double CashBalance() { return user_->get_ptr_accounting_ac()->FindByName("现金账户")->balance; }
  void Relogin() {
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->log_out(), 0);
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  }
};

// Regression: with no room for the journal, bills were answered 0, gone at
// the next login, yet still counted on their account.
TEST_F(UserBillTest, ChangesThatCannotBeJournalledAnswer15AndAreUndone) {
  BillRecord kept = DefaultBill(20);
  ASSERT_EQ(user_->add_bill_record(&kept), 0);
  AccountingAccount bank{};
  SetText(bank.name, "银行账户");
  ASSERT_EQ(user_->add_accounting_ac(&bank), 0);
  Relogin();
  const double cash = CashBalance();
  const int32_t persons = user_->get_ptr_acc_person()->Count();
  JournalFaults::Install(JournalFaults::kEvery);
  BillRecord added = DefaultBill(15589.9);
  BillRecord changed = kept;
  changed.money = 99;
  AccPerson person{};
  SetText(person.name, "李四");
  AccTransInfo transfer{};
  SetText(transfer.acc_from, "现金账户");
  SetText(transfer.acc_to, "银行账户");
  transfer.money = 5;
  // clang-format off
  const struct { const char* what; int32_t result; } cases[] = {
      {"add bill", user_->add_bill_record(&added)},
      {"change bill", user_->update_bill_record(&changed)},
      {"delete bill", user_->delete_bill_record(kept.id)},
      {"delete bills", user_->delete_bill_record_mul({kept.id})},
      {"add person", user_->add_acc_person(&person)},
      {"transfer", user_->transfer_accounting_ac(&transfer)},
  };
  // clang-format on
  JournalFaults::Remove();
  for (const auto& c : cases) EXPECT_EQ(c.result, 15) << c.what;
  for (int login = 0; login < 2; ++login) {
    EXPECT_EQ(CashBalance(), cash) << login;
    EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 1) << login;
    EXPECT_EQ(MoneyOf(kept.id), 20) << login;
    EXPECT_EQ(user_->get_ptr_acc_person()->Count(), persons) << login;
    Relogin();
  }
}

// Regression: the bills of this login live in the journal until the next
// login writes them into the bill file; opening the book again read the
// file alone, so they vanished from every list and their ids were handed
// out a second time.
TEST_F(UserBillTest, ABookOpenedAgainKeepsTheBillsOfThisLogin) {
  BillRecord first = DefaultBill(20);
  ASSERT_EQ(user_->add_bill_record(&first), 0);
  BillRecord second = DefaultBill(-5);
  ASSERT_EQ(user_->add_bill_record(&second), 0);
  ASSERT_EQ(user_->delete_bill_record(first.id), 0);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 1);
  EXPECT_EQ(MoneyOf(second.id), -5);
  BillRecord third = DefaultBill(7);
  ASSERT_EQ(user_->add_bill_record(&third), 0);
  EXPECT_GT(third.id, second.id);
  Relogin();
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 2);
  EXPECT_EQ(MoneyOf(second.id), -5);
  EXPECT_EQ(MoneyOf(third.id), 7);
}

TEST_F(UserBillTest, AThousandBillsReachTheFileAtTheNextLogin) {
  std::vector<int32_t> ids;
  for (int i = 0; i < 1000; ++i) {
    BillRecord bill = DefaultBill(i % 2 == 0 ? 10.5 : -3.25, 1700000000 + i);
    ASSERT_EQ(user_->add_bill_record(&bill), 0);
    ids.push_back(bill.id);
  }
  for (int i = 0; i < 10; ++i) ASSERT_EQ(user_->delete_bill_record(ids[i * 97]), 0);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_EQ(env_.Read("acc_data/S/bill_record.dat").size(), 91080u);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 990);
}

TEST_F(UserBillTest, AddingChecksNamesAndAmountAndMovesTheBalanceAtOnce) {
  const double before = CashBalance();
  BillRecord too_small = DefaultBill(0.009);
  EXPECT_EQ(user_->add_bill_record(&too_small), 8);
  BillRecord no_project = DefaultBill(5);
  no_project.project[0] = '\0';
  EXPECT_EQ(user_->add_bill_record(&no_project), 8);
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 0);
  EXPECT_EQ(user_->get_last_br_of_bill_book()->money, 0);  // refused bills are not remembered
  EXPECT_EQ(CashBalance(), before);

  BillRecord smallest = DefaultBill(-0.01);
  EXPECT_EQ(user_->add_bill_record(&smallest), 0);
  BillRecord pay = DefaultBill(100);
  EXPECT_EQ(user_->add_bill_record(&pay), 0);
  EXPECT_GT(pay.id, smallest.id);
  EXPECT_EQ(user_->get_last_br_of_bill_book()->money, 100);
  EXPECT_EQ(user_->get_last_br_of_bill_book()->id, 0);  // the view as the caller passed it
  EXPECT_DOUBLE_EQ(CashBalance(), before + 100 - 0.01);
  const TB_BillRecord* stored = user_->get_ptr_bill_record()->FindById(pay.id);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->create_by, user_->get_personal_info()->id);
  EXPECT_EQ(stored->project, user_->get_ptr_project()->FindByName(user_->get_openned_bill_book()->id, "日常项目")->id);
}

// Regression: an income was stored under an expense category (and could
// be changed into one) when a form sent it so.
TEST_F(UserBillTest, ABillWhoseCategoryIsOfTheOtherKindIsRefusedWith7) {
  BillRecord kept = DefaultBill(-20);
  ASSERT_EQ(user_->add_bill_record(&kept), 0);
  const double before = CashBalance();
  const struct {
    double money;
    const char* category;
    const char* reason;
  } cases[] = {{100, "餐饮", "类别“餐饮”是支出类别，不能记收入。请选择一个收入类别，或改记为支出。"},
               {-100, "工资", "类别“工资”是收入类别，不能记支出。请选择一个支出类别，或改记为收入。"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    BillRecord bill = DefaultBill(c.money);
    SetText(bill.bill_type, c.category);
    EXPECT_EQ(user_->add_bill_record(&bill), 7);
    EXPECT_STREQ(user_->get_extend_err_description(), c.reason);
    EXPECT_EQ(bill.id, 0);
    bill.id = kept.id;
    EXPECT_EQ(user_->update_bill_record(&bill), 7);
    EXPECT_STREQ(user_->get_extend_err_description(), c.reason);
  }
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 1);
  EXPECT_EQ(MoneyOf(kept.id), -20);
  EXPECT_EQ(CashBalance(), before);
  EXPECT_EQ(user_->get_last_br_of_bill_book()->money, -20);  // refused bills are not remembered
}

// The kind is checked where bills are added and changed, not where a set
// reads what it stored: a journal's bill of the other kind is replayed into
// the file and shown, and can be deleted; a change must give it its kind.
TEST_F(UserBillTest, AStoredBillOfTheOtherKindIsReplayedAndKept) {
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  TB_BillRecord old{};
  old.id = 40;
  old.project = 1;
  old.person = 1;
  old.accounting_account = 1;
  old.bill_type = 2;  // 餐饮
  old.money = 50;
  {
    CVexoActionSegment journal(env_.root(), "./acc_data/S/00000007_20260101000000.act");
    ASSERT_TRUE(journal.Append(kTableChangeAdd, MdClassOf<TB_BillRecord>(), &old));
  }
  // The set recorded the journal's number, as it does before a journal is written.
  finace_->get_finace_cfg()->n_last_action_id = 6;
  ASSERT_TRUE(finace_->increment_act_id());
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_EQ(env_.Read("acc_data/S/bill_record.dat").size(), 92u);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  ASSERT_EQ(MoneyOf(40), 50);

  BillRecord memo_only = DefaultBill(50);
  SetText(memo_only.bill_type, "餐饮");
  SetText(memo_only.comment, "改备注");
  memo_only.id = 40;
  EXPECT_EQ(user_->update_bill_record(&memo_only), 7);
  SetText(memo_only.bill_type, "工资");
  EXPECT_EQ(user_->update_bill_record(&memo_only), 0);
  EXPECT_EQ(user_->get_ptr_bill_record()->FindById(40)->bill_type, 1);
  EXPECT_EQ(user_->delete_bill_record(40), 0);
}

TEST_F(UserBillTest, ChangesAndDeletesRespectTheBillsFlags) {
  CTBBillRecord* bills = user_->get_ptr_bill_record();
  BillRecord view = DefaultBill(20);
  ASSERT_EQ(user_->add_bill_record(&view), 0);
  TB_BillRecord automatic = *bills->FindById(view.id);
  automatic.id = 0;
  automatic.entity_flag = FLAG_BY_AUTOMATION;
  ASSERT_EQ(bills->Add(&automatic), 0);
  TB_BillRecord locked = automatic;
  locked.id = 0;
  locked.entity_flag = FLAG_FORBID_UPDATE | FLAG_FORBID_DELETE;
  ASSERT_EQ(bills->Add(&locked), 0);

  BillRecord change = DefaultBill(-7, view.t_time);
  change.id = automatic.id;
  EXPECT_EQ(user_->update_bill_record(&change), 0);  // its amount may change
  EXPECT_EQ(MoneyOf(automatic.id), -7);
  change.t_time += 60;
  EXPECT_EQ(user_->update_bill_record(&change), 6);  // its time may not
  change.id = locked.id;
  EXPECT_EQ(user_->update_bill_record(&change), 6);
  EXPECT_EQ(user_->delete_bill_record(locked.id), 6);
  change.id = 9999;
  EXPECT_EQ(user_->update_bill_record(&change), 8);
  EXPECT_EQ(user_->delete_bill_record(9999), 8);
  change.id = view.id;
  change.money = 0.001;
  EXPECT_EQ(user_->update_bill_record(&change), 8);
  EXPECT_EQ(MoneyOf(view.id), 20);

  const double before = CashBalance();
  EXPECT_EQ(user_->delete_bill_record_mul({view.id, view.id, 9999}), 0);
  EXPECT_DOUBLE_EQ(CashBalance(), before - 20);
  EXPECT_EQ(user_->delete_bill_record_mul({9999}), 10);
  EXPECT_EQ(bills->Count(), 2);
}

// Regression: a form's 修改 wrote the values it showed over a bill changed
// since (by another window), which lost that change without a word.
TEST_F(UserBillTest, AChangeOverABillChangedSinceItWasShownIsRefusedWith18) {
  BillRecord added = DefaultBill(-20);
  ASSERT_EQ(user_->add_bill_record(&added), 0);
  BillRecord shown{};  // as a list shows it, with its version
  CBRDataProvider().FillBillRecord(*user_->get_ptr_bill_record()->FindById(added.id), &shown);
  ASSERT_NE(shown.t_last_modify, 0);

  BillRecord first = shown;  // one window's change, within the second of the add
  first.money = -30;
  ASSERT_EQ(user_->update_bill_record(&first), 0);
  const int32_t version = user_->get_ptr_bill_record()->FindById(added.id)->t_last_modify;
  EXPECT_GT(version, shown.t_last_modify);
  const double cash = CashBalance();

  BillRecord second = shown;  // another window's, from the same showing
  second.money = -40;
  EXPECT_EQ(user_->update_bill_record(&second), kBizResultChangedSince);
  EXPECT_NE(std::string(user_->get_extend_err_description()).find("已被修改"), std::string::npos);
  EXPECT_EQ(MoneyOf(added.id), -30);
  EXPECT_EQ(user_->get_ptr_bill_record()->FindById(added.id)->t_last_modify, version);
  EXPECT_EQ(CashBalance(), cash);

  second.t_last_modify = version;  // shown again as it is now
  EXPECT_EQ(user_->update_bill_record(&second), 0);
  EXPECT_EQ(MoneyOf(added.id), -40);
  BillRecord unversioned = DefaultBill(-50);  // a caller that names no version
  unversioned.id = added.id;
  EXPECT_EQ(user_->update_bill_record(&unversioned), 0);
  EXPECT_EQ(MoneyOf(added.id), -50);
}

TEST_F(UserBillTest, BillsAreRefusedWithNoBillBookOpen) {
  ASSERT_EQ(user_->close_bill_book(), 0);
  BillRecord bill = DefaultBill(5);
  EXPECT_EQ(user_->add_bill_record(&bill), 6);
  EXPECT_EQ(bill.id, 0);
}

}  // namespace
