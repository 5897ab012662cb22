// The login's check of the account totals against the bills and transfers
// speaks only of a difference that is there.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/text/amount_cents.h"
#include "base/text/amount_text.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"

namespace {

using zel_test::DefaultBill;
using zel_test::SetText;

constexpr char kBook[] = "日常账本";

class TotalsCheckTest : public zel_test::UserTest {
 protected:
  // Logs in, recording what the login shows and logs.
  void LogIn() {
    zel_test::LoginTold told = zel_test::LogInTelling(user_);
    logged_ = std::move(told.error_log);
    boxes_ = std::move(told.boxes);
    ASSERT_EQ(told.result, 0);
  }
  void LogOut() {
    if (user_->is_bill_book_openned()) {
      ASSERT_EQ(user_->close_bill_book(), 0);
    }
    ASSERT_EQ(user_->log_out(), 0);
  }
  void ExpectSilence() {
    EXPECT_TRUE(boxes_.empty()) << ::testing::PrintToString(boxes_);
    EXPECT_EQ(logged_.find("account totals differ"), std::string::npos) << logged_;
  }
  const TB_AccountingAccount& Account(const char* name) {
    const TB_AccountingAccount* account = user_->get_ptr_accounting_ac()->FindByName(name);
    EXPECT_NE(account, nullptr) << name;
    static const TB_AccountingAccount none{};
    return account != nullptr ? *account : none;
  }

  std::vector<std::string> boxes_;
  std::string logged_;
};

// Three of the largest amounts the forms take and a small one, two of the
// large ones deleted: the stored income total ended 20000000000000.023
// where the bills left give 20000000000000.03, and every later login said
// bills might be lost and the file should be restored.
TEST_F(TotalsCheckTest, ThirteenDigitAmountsLeaveTheNextLoginSilent) {
  const double large = base::ReadAmountText(base::kLargestAmountText, false).value;
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_EQ(user_->open_bill_book(kBook), 0);
  AccountingAccount card{};
  SetText(card.name, "银行卡");
  ASSERT_EQ(user_->add_accounting_ac(&card), 0);
  std::vector<int32_t> ids;
  for (const double money : {large, large, large, 0.05, large, -large, -0.01}) {
    BillRecord bill = DefaultBill(money);
    ASSERT_EQ(user_->add_bill_record(&bill), 0);
    ids.push_back(bill.id);
  }
  ASSERT_EQ(user_->delete_bill_record(ids[0]), 0);
  ASSERT_EQ(user_->delete_bill_record(ids[1]), 0);
  // Moved to the card and back, less a cent: what is left is a cent apart,
  // less than 0.01 apart as doubles.
  AccTransInfo transfer{};
  SetText(transfer.acc_from, "现金账户");
  SetText(transfer.acc_to, "银行卡");
  transfer.money = large;
  ASSERT_EQ(user_->transfer_accounting_ac(&transfer), 0);
  SetText(transfer.acc_from, "银行卡");
  SetText(transfer.acc_to, "现金账户");
  transfer.money = base::AddAmounts(large, -0.01);
  EXPECT_EQ(user_->transfer_accounting_ac(&transfer), 0);
  ASSERT_NO_FATAL_FAILURE(LogOut());

  for (int login = 1; login <= 2; ++login) {
    SCOPED_TRACE("login " + std::to_string(login));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ExpectSilence();
    const TB_AccountingAccount cash = Account("现金账户");
    EXPECT_EQ(base::CentsOf(cash.total_income), 2000000000000003.0L);
    EXPECT_EQ(base::CentsOf(cash.total_expense), 999999999999999.0L + 1);
    EXPECT_EQ(base::CentsOf(Account("银行卡").balance), 1.0L);
    ASSERT_NO_FATAL_FAILURE(LogOut());
  }
}

}  // namespace
