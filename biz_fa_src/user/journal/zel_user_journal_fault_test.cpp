// A bill whose journal line cannot be written, failing at each of the
// journal's file calls in turn: the bill is refused whole.

#include <gtest/gtest.h>

#include "biz_fa_src/testing/journal_faults.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"

namespace {

using zel_test::DefaultBill;
using zel_test::JournalFaults;
using zel_test::UserTest;

class JournalFaultTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    Login();
  }
  void Login() {
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  }
  void Relogin() {
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->log_out(), 0);
    Login();
  }
  double CashIncome() { return user_->get_ptr_accounting_ac()->FindById(1)->total_income; }
};

TEST_F(JournalFaultTest, AnAddFailingAtAnyJournalCallAnswers15AndLeavesNothing) {
  // The first add of a login opens its journal: count the calls it makes.
  BillRecord first = DefaultBill(10);
  JournalFaults::Install(0);
  ASSERT_EQ(user_->add_bill_record(&first), 0);
  JournalFaults::Remove();
  const int64_t calls = JournalFaults::Calls();
  ASSERT_GE(calls, 3);
  Relogin();
  for (int64_t fail_at = 1; fail_at <= calls; ++fail_at) {
    const int32_t bills = user_->get_ptr_bill_record()->Count();
    const double income = CashIncome();
    BillRecord bill = DefaultBill(15589.9);
    JournalFaults::Install(fail_at);
    const int32_t result = user_->add_bill_record(&bill);
    JournalFaults::Remove();
    EXPECT_EQ(result, 15) << "call " << fail_at << " of " << calls;
    EXPECT_EQ(user_->get_ptr_bill_record()->Count(), bills) << fail_at;
    EXPECT_EQ(CashIncome(), income) << fail_at;
    Relogin();
    EXPECT_EQ(user_->get_ptr_bill_record()->Count(), bills) << "after a new login, call " << fail_at;
    EXPECT_EQ(CashIncome(), income) << "after a new login, call " << fail_at;
  }
}

}  // namespace
