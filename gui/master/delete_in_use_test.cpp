// The delete of a person, an account or a category that is still in use,
// from its page: the box says what uses the record and what to do first,
// and nothing is deleted.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "biz_fa_src/testing/user_bills.h"
#include "gui/master/dlg_mgr_acc_person.h"
#include "gui/master/dlg_mgr_accounting_account.h"
#include "gui/master/dlg_mgr_bill_type.h"
#include "gui/master/testing/master_page_fixture.h"
#include "tables/master/tb_bill_type.h"

namespace master_test {
namespace {

constexpr int kDelete = 1011, kPersonList = 1192, kAccountList = 1020, kCategoryTree = 1021;
constexpr int kPersonKey = -85, kAccountKey = -86, kIncomeKey = -84;

class DeleteInUseTest : public MasterPageTest {
 protected:
  void SetUp() override {
    MasterPageTest::SetUp();
    AddDlgMgrAccPerson();
    AddDlgMgrAccountingAccount();
    AddDlgMgrBillType();
    // The pages listen from now on: the changes below are published to them.
    ASSERT_NE(OpenByKey<CDlgMgrAccPerson>(kPersonKey), nullptr);
    ASSERT_NE(OpenByKey<CDlgMgrAccountingAccount>(kAccountKey), nullptr);
    ASSERT_NE(OpenByKey<CDlgMgrBillType>(kIncomeKey), nullptr);
    AddPerson("李四");
    AddAccount("银行卡A", "李四", "银行卡");
    BillType overtime{};
    Put(overtime.name, "加班费");
    Put(overtime.parent_bill_type, "工资");
    overtime.type = BT_TYPE_INCOME;
    ASSERT_EQ(user_->add_bill_type(&overtime), 0);
    BillRecord bill = zel_test::DefaultBill(12.34);
    Put(bill.person, "李四");
    Put(bill.accounting_account, "银行卡A");
    Put(bill.bill_type, "加班费");
    ASSERT_EQ(user_->add_bill_record(&bill), 0);
  }
  bool Stored(const char* what, const char* name) {
    if (std::string(what) == "人员") return user_->get_ptr_acc_person()->FindByName(name) != nullptr;
    if (std::string(what) == "账户") return user_->get_ptr_accounting_ac()->FindByName(name) != nullptr;
    return user_->get_ptr_bill_type()->FindByName(name) != nullptr;
  }
};

TEST_F(DeleteInUseTest, EachBoxNamesWhatUsesTheRecordAndNothingIsDeleted) {
  // 临时卡 took 10 from 银行卡A and gave 4 back: deleted, its 6.00 was in no
  // account, and the next new account took its transfers.
  AddAccount("临时卡", "", "银行卡");
  for (const auto& [from, to, money] : {std::tuple{"银行卡A", "临时卡", 10.0}, std::tuple{"临时卡", "银行卡A", 4.0}}) {
    AccTransInfo transfer{};
    Put(transfer.acc_from, from);
    Put(transfer.acc_to, to);
    transfer.money = money;
    ASSERT_EQ(user_->transfer_accounting_ac(&transfer), 0);
  }
  struct Case {
    const char* what;
    const char* name;
    std::function<bool()> select;
    const char* box;
  };
  const Case cases[] = {
      {"人员", "李四", [&] { return SelectRow<CDlgMgrAccPerson>(kPersonKey, kPersonList, 0, "李四"); },
       "人员“李四”被 1 条账单和 1 个账户使用，不能删除。请先把这些账单和账户改用别的人员，或删除它们。"},
      {"账户", "银行卡A", [&] { return SelectRow<CDlgMgrAccountingAccount>(kAccountKey, kAccountList, 1, "银行卡A"); },
       "账户“银行卡A”被 1 条账单和 2 条转账使用，不能删除：转账记录会一直保留，它们转出、转入的账户也要保留。"},
      {"账户", "临时卡", [&] { return SelectRow<CDlgMgrAccountingAccount>(kAccountKey, kAccountList, 1, "临时卡"); },
       "账户“临时卡”被 2 条转账使用，不能删除：转账记录会一直保留，它们转出、转入的账户也要保留。"},
      {"类别", "加班费", [&] { return SelectTreeItem<CDlgMgrBillType>(kIncomeKey, kCategoryTree, "加班费"); },
       "类别“加班费”被 1 条账单使用，不能删除。请先把这些账单改用别的类别，或删除它们。"},
      {"类别", "工资", [&] { return SelectTreeItem<CDlgMgrBillType>(kIncomeKey, kCategoryTree, "工资"); },
       "类别“工资”下面还有子类别“加班费”，不能删除。请先删除这些子类别或把它们移到别的类别下。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.select());
    driver_.ExpectMessageBox("你是否确定要删除选定的 1 条记录?", ui::IDOK);
    driver_.ExpectMessageBox(c.box, ui::IDOK);
    ASSERT_TRUE(driver_.Click(kDelete));
    ASSERT_FALSE(driver_.BoxTexts().empty());
    EXPECT_EQ(driver_.BoxTexts().back(), c.box);
    EXPECT_TRUE(Stored(c.what, c.name));
  }
  Relogin();  // nor in the set's files
  for (const Case& c : cases) EXPECT_TRUE(Stored(c.what, c.name)) << c.name;
}

}  // namespace
}  // namespace master_test
