// The data profile's rights on the user object's changing operations and
// the kinds of data it hides.

#include "biz_fa_src/user/object/zel_user_rights.h"

#include <gtest/gtest.h>

#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "tables/master/tb_data_profile.h"

namespace {

using zel_test::DefaultBill;
using zel_test::SetText;
using zel_test::UserTest;

constexpr int32_t kAll = RIGHT_VEIW | RIGHT_ADD | RIGHT_MODIFY | RIGHT_DELETE;

TEST(ProfileRights, AdministratorsHoldEveryRightAndPersonsAreNeverRefused) {
  // The zeroed profile starts with no right and no administrator flag, so each grant below comes
  // from a bit set here.
  TB_DataProfile profile{};
  profile.right_bill_record = RIGHT_VEIW | RIGHT_ADD;
  EXPECT_TRUE(ProfileAllows(&profile, kRightKindBillRecord, RIGHT_ADD));
  EXPECT_FALSE(ProfileAllows(&profile, kRightKindBillRecord, RIGHT_DELETE));
  EXPECT_FALSE(ProfileAllows(&profile, kRightKindAccount, RIGHT_VEIW));
  EXPECT_TRUE(ProfileAllows(&profile, kRightKindPerson, RIGHT_DELETE));
  EXPECT_FALSE(ProfileAllows(nullptr, kRightKindProject, RIGHT_ADD));
  // Four refusals give bits 0, 2, 3 and 4, that is 29. Bit 1 is missing because persons are never
  // refused, bit 5 because the bill records have the view right.
  EXPECT_EQ(HiddenKindsOf(&profile), (1u << kRightKindAccount) | (1u << kRightKindBillType) |
                                         (1u << kRightKindBillBook) | (1u << kRightKindProject));
  // Only the flag changes. The account bits are still zero, so the grants below can come from
  // nowhere else.
  profile.b_is_admin = true;
  EXPECT_TRUE(ProfileAllows(&profile, kRightKindAccount, RIGHT_DELETE));
  EXPECT_EQ(HiddenKindsOf(&profile), 0u);
}

class UserRightsTest : public UserTest {
 protected:
  // Gives the set's only data profile these rights before the login.
  void SetProfile(bool admin, int32_t bills, int32_t accounts) {
    ChangeProfile([&](TB_DataProfile* profile) {
      profile->b_is_admin = admin;
      profile->right_bill_record = bills;
      profile->right_acc = accounts;
      // The remaining kinds get every right, so a refusal in a test that uses this helper points
      // to the bill or account rights it passed in.
      profile->right_bill_type = profile->right_bill_book = profile->right_project = kAll;
    });
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  }
};

TEST_F(UserRightsTest, AMissingRightRefusesWithSixAndChangesNothing) {
  SetProfile(false, RIGHT_VEIW | RIGHT_ADD | RIGHT_MODIFY, 0);
  BillRecord bill = DefaultBill(12);
  // The add right is set, so a bill can be recorded. Only the delete bit is missing, which the
  // single and the multiple delete must both notice.
  ASSERT_EQ(user_->add_bill_record(&bill), 0);
  EXPECT_EQ(user_->delete_bill_record(bill.id), 6);
  EXPECT_EQ(user_->delete_bill_record_mul({bill.id}), 6);
  // The count is still 1: the two refused deletes left the bill in its table.
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 1);
  AccountingAccount account{};
  SetText(account.name, "银行卡");
  EXPECT_EQ(user_->add_accounting_ac(&account), 6);
  // Correcting the balances counts as a change of accounts, so it needs an account right just as
  // adding an account does.
  EXPECT_EQ(user_->fix_acc_balance(), 6);
  AccPerson person{};
  SetText(person.name, "李四");
  EXPECT_EQ(user_->add_acc_person(&person), 0);  // persons are never refused
  EXPECT_EQ(user_->delete_acc_person(person.id), 0);
  // The account rights are zero, so the view bit is missing too. The kind is then hidden and its
  // getter answers null instead of the table, while the bill table below stays reachable through
  // its view right.
  EXPECT_TRUE(user_->IsKindHidden(kRightKindAccount));
  EXPECT_EQ(user_->get_ptr_accounting_ac(), nullptr);
  EXPECT_FALSE(user_->IsKindHidden(kRightKindBillRecord));
  EXPECT_NE(user_->get_ptr_bill_record(), nullptr);
}

TEST_F(UserRightsTest, AnAdministratorIsNeverRefused) {
  // Both right sets are zero, so each success below, including the visible account table, is owed
  // to the administrator flag.
  SetProfile(true, 0, 0);
  BillRecord bill = DefaultBill(12);
  ASSERT_EQ(user_->add_bill_record(&bill), 0);
  EXPECT_EQ(user_->delete_bill_record(bill.id), 0);
  AccountingAccount account{};
  SetText(account.name, "银行卡");
  EXPECT_EQ(user_->add_accounting_ac(&account), 0);
  EXPECT_NE(user_->get_ptr_accounting_ac(), nullptr);
}

// Regression: a view-only bill profile recorded bills through a rule, a
// profile without the bill-book add right made books, and the project and
// bill tables went to profiles that may not view them.
TEST_F(UserRightsTest, RulesTemplatesBooksAndTheirTablesHoldTheRights) {
  // The rule is stored by an administrator first, because the later profile could not add it. The
  // book is then closed before the logout, which is refused while a book is open.
  SetProfile(true, kAll, kAll);
  BRAutomation rule = zel_test::DefaultRule("daily", -30, 1700000000, 2000000000);
  ASSERT_EQ(user_->add_br_automation(&rule), 0);
  const int32_t bills = user_->get_ptr_bill_record()->Count();  // the rule has not run yet
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);

  // Bills and books can be viewed but not changed. The other kinds keep every right, so the
  // refusals below come from the bill or the bill-book rights.
  ChangeProfile([](TB_DataProfile* profile) {
    profile->b_is_admin = false;
    profile->right_bill_record = RIGHT_VEIW;
    profile->right_bill_book = RIGHT_VEIW;
    profile->right_acc = profile->right_bill_type = profile->right_project = kAll;
  });
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  BillBook book{};
  SetText(book.name, "第二账本");
  EXPECT_EQ(user_->create_bill_book(&book), 6);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);  // runs the book's rules: not for this profile
  TB_BRTemplate item{};
  SetText(item.name, "午饭");
  // The copy gets a name of its own, so adding it does not repeat the name of the stored rule.
  BRAutomation other = rule;
  SetText(other.name, "other");
  // clang-format off
  const struct { const char* what; int32_t result; } cases[] = {
      {"add template", user_->add_br_template(&item)},
      {"delete template", user_->delete_br_template("午饭")},
      {"add rule", user_->add_br_automation(&other)},
      {"change rule", user_->update_br_automation(&rule)},
      {"run rule", user_->execute_bra_rule(rule.id)},
      {"delete rule", user_->delete_br_automation(rule.id)},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(c.result, 6) << c.what;
  // The count from before the profile change still holds, so neither opening the book nor the
  // explicit run recorded a bill through the rule. The rule itself must also have survived the
  // refused delete.
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), bills);
  EXPECT_NE(user_->get_ptr_br_automation()->FindById(rule.id), nullptr);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);

  ChangeProfile([](TB_DataProfile* profile) { profile->right_bill_record = profile->right_project = 0; });
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_EQ(user_->get_ptr_project(), nullptr);
  EXPECT_EQ(user_->get_ptr_bill_record(), nullptr);
}

}  // namespace
