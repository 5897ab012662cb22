// Refusals only the user object can explain say why in
// get_extend_err_description, keep their result codes, and change nothing:
// a transfer of more than the source account holds, a bill whose project
// belongs to another bill book, a template without a name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"

namespace {

using zel_test::DefaultBill;
using zel_test::SetText;

class UserRefusalReasonsTest : public zel_test::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  }
  std::string Reason() { return user_->get_extend_err_description(); }
  // Read by copy: the stored account is packed.
  double Balance(const char* name) { return user_->get_ptr_accounting_ac()->FindByName(name)->balance; }
};

TEST_F(UserRefusalReasonsTest, ATransferOfMoreThanTheAccountHoldsSaysHowMuchItHolds) {
  AccountingAccount bank{};
  SetText(bank.name, "银行账户");
  bank.initial_money = 100;
  ASSERT_EQ(user_->add_accounting_ac(&bank), 0);
  AccountingAccount purse{};
  SetText(purse.name, "零钱包");
  purse.initial_money = 0.01;
  ASSERT_EQ(user_->add_accounting_ac(&purse), 0);
  const struct {
    const char* from;
    const char* to;
    double money;
    int32_t code;
    const char* reason;
  } kCases[] = {
      {"银行账户", "现金账户", 100, 8,
       "转出账户“银行账户”只有 100.00，转账后账户里至少要留下 0.01，这次最多能转出 99.99：请填写较小的金额。"},
      {"零钱包", "现金账户", 0.01, 8, "转出账户“零钱包”只有 0.01，转账后账户里至少要留下 0.01，现在不能从它转出。"},
      // Refusals the transfer form catches first keep the code's own text.
      {"银行账户", "银行账户", 10, 8, ""},
      {"银行账户", "现金账户", 0, 8, ""},
      {"银行账户", "无此账户", 10, 10, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.reason);
    AccTransInfo request{};
    SetText(request.acc_from, c.from);
    SetText(request.acc_to, c.to);
    request.money = c.money;
    EXPECT_EQ(user_->transfer_accounting_ac(&request), c.code);
    EXPECT_EQ(Reason(), c.reason);
  }
  EXPECT_EQ(Balance("银行账户"), 100);
  EXPECT_EQ(Balance("零钱包"), 0.01);
  std::vector<TB_AccTransfer> transfers;
  EXPECT_EQ(user_->get_ptr_accounting_ac()->GetAllTransfers(transfers), 0);
}

TEST_F(UserRefusalReasonsTest, ABillWithTheProjectOfAnotherBookNamesThatBook) {
  ProjectInfo repairs{};
  SetText(repairs.name, "装修");
  SetText(repairs.bill_book, "日常账本");
  ASSERT_EQ(user_->add_project(&repairs), 0);
  BillRecord kept = DefaultBill(-5);
  BillBook trip{};
  SetText(trip.name, "旅行账本");
  ASSERT_EQ(user_->create_bill_book(&trip), 0);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->open_bill_book("旅行账本"), 0);
  ASSERT_EQ(user_->add_bill_record(&kept), 0);  // the new book's own 日常项目
  const int32_t kept_project = user_->get_ptr_bill_record()->FindById(kept.id)->project;

  const std::string reason =
      "项目“装修”属于账本“日常账本”，不在当前的账本“旅行账本”里：请在“项目”中选择当前账本的项目。";
  BillRecord bill = DefaultBill(-10);
  SetText(bill.project, "装修");
  EXPECT_EQ(user_->add_bill_record(&bill), 8);
  EXPECT_EQ(Reason(), reason);
  BillRecord changed = kept;
  SetText(changed.project, "装修");
  EXPECT_EQ(user_->update_bill_record(&changed), 8);
  EXPECT_EQ(Reason(), reason);
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 1);
  EXPECT_EQ(user_->get_ptr_bill_record()->FindById(kept.id)->project, kept_project);

  // A project no book has keeps the code's own text.
  SetText(bill.project, "无此项目");
  EXPECT_EQ(user_->add_bill_record(&bill), 8);
  EXPECT_EQ(Reason(), "");
}

// Regression: a template named "" was stored and listed as a blank row.
TEST_F(UserRefusalReasonsTest, ATemplateWithoutANameIsRefused) {
  TB_BRTemplate unnamed{};
  unnamed.money = -8;
  EXPECT_EQ(user_->add_br_template(&unnamed), 8);
  EXPECT_EQ(Reason(), "模板需要一个名字：请填写模板的名字。");
  std::vector<TB_BRTemplate> mine;
  EXPECT_EQ(user_->get_ptr_br_template()->GetByUser(user_->get_personal_info()->id, mine), 0);
}

}  // namespace
