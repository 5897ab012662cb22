// A refusal says what to change. Each of these once answered only
// "错误的参数": a transfer to the same account, of 0, of a negative amount
// or of more than the account holds; a bill book or a person without a name;
// a rule without a project (or a category: a new rule starts without both);
// a bill whose project the form kept from the bill book open before. Each now gets a box that names the cause, and
// nothing is stored. (The deletes of a category, person or account in use have their own test.)

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "biz_fa_src/testing/user_bills.h"
#include "gui/rules/dlg_pop_br_automation.h"
#include "gui/shell/testing/form_pages_fixture.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/master/tb_bill_book.h"
#include "tables/master/tb_bill_type.h"
#include "tables/master/tb_project.h"
#include "tables/rules/br_automation.h"

namespace {

// What the set holds of what these forms make.
struct Stored {
  int bills = 0;
  int books = 0;
  int persons = 0;
  int accounts = 0;
  size_t transfers = 0;
  std::vector<double> balances;
  size_t rules = 0;
  int categories = 0;
  size_t projects = 0;
  bool operator==(const Stored&) const = default;
};

class RefusalBoxesTest : public shell_test::FormPagesTest {
 protected:
  void SetUp() override {
    FormPagesTest::SetUp();
    AccountingAccount bank{};
    zel_test::SetText(bank.name, "银行账户");
    bank.initial_money = 100;
    ASSERT_EQ(user_->add_accounting_ac(&bank), 0);
  }

  Stored Now() {
    Stored now;
    now.bills = user_->get_ptr_bill_record()->Count();
    now.books = user_->get_ptr_bill_book()->Count();
    now.persons = user_->get_ptr_acc_person()->Count();
    std::vector<TB_AccountingAccount> accounts;
    user_->get_ptr_accounting_ac()->GetAll(accounts);
    now.accounts = static_cast<int>(accounts.size());
    for (const TB_AccountingAccount& account : accounts) {
      const double balance = account.balance;  // a packed record's double may sit unaligned
      now.balances.push_back(balance);
    }
    std::vector<TB_AccTransfer> transfers;
    user_->get_ptr_accounting_ac()->GetAllTransfers(transfers);
    now.transfers = transfers.size();
    std::vector<TB_BRAutomation> rules;
    user_->get_ptr_br_automation()->GetByBillBook(user_->get_openned_bill_book()->id, &rules);
    now.rules = rules.size();
    now.categories = user_->get_ptr_bill_type()->Count();
    std::vector<TB_Project> projects;
    user_->get_ptr_project()->GetByBillBook(user_->get_openned_bill_book()->id, projects);
    now.projects = projects.size();
    return now;
  }

  // Calls `expect` before the click that raises the box.
  using Expect = std::function<void()>;

  // The transfer pop-up from `from` to `to` of `money`, sent; closed after
  // its box.
  void Transfer(const char* from, const char* to, const char* money, const Expect& expect) {
    RunPopup(58, 520, [&](ui::CUiDialog&) {
      const auto index = [&](const char* name) {
        const std::vector<std::string> items = driver_.Items(1274);
        return static_cast<int>(std::find(items.begin(), items.end(), name) - items.begin());
      };
      ASSERT_TRUE(driver_.ChooseItem(1274, index(from)));
      ASSERT_TRUE(driver_.ChooseItem(1035, index(to)));
      driver_.Find(1038)->SetWindowText(money);
      expect();
      driver_.Click(1247);
      driver_.CloseBox();
    });
  }
  // A new rule with a schedule, an expense of 10 under `project` and
  // `category` ("" leaves the picker as a new rule has it), sent with 新增.
  void SendRule(const char* project, const char* category, const Expect& expect) {
    RunPopup(27, 506, [&](ui::CUiDialog& dialog) {
      auto& editor = dynamic_cast<CDlgPopBRAutomation&>(dialog);
      ASSERT_NO_FATAL_FAILURE(AddSchedule(editor));
      ASSERT_TRUE(driver_.ChooseItem(1033, 0));
      ASSERT_TRUE(driver_.ChooseItem(1034, 0));
      driver_.Click(1043);
      if (*project != '\0') Pick(1036, project);
      if (*category != '\0') Pick(1035, category);
      driver_.Find(1224)->SetWindowText("午饭");
      driver_.Find(1038)->SetWindowText("10");
      expect();
      driver_.Click(1016);
      driver_.CloseBox();
    });
  }
  // The entry page, its form filled with an expense of 10 under `project`.
  void AddBillUnder(const char* project, const Expect& expect) {
    Page(1);
    ASSERT_NO_FATAL_FAILURE(FillExpenseForm(project));
    driver_.Find(1038)->SetWindowText("10");
    expect();
    ASSERT_TRUE(driver_.Click(1016));
  }
};

TEST_F(RefusalBoxesTest, EachRefusalNamesItsCauseAndStoresNothing) {
  const struct {
    const char* what;
    std::function<void()> setup;  // what the set holds first; not checked
    std::function<void(const Expect&)> act;
    const char* box;  // a part of the box's text that names the cause
  } kCases[] = {
      {"transfer to the same account", nullptr,
       [&](const Expect& expect) { Transfer("银行账户", "银行账户", "10", expect); },
       "都是“银行账户”：一个账户不能转账给自己"},
      {"transfer of 0", nullptr, [&](const Expect& expect) { Transfer("银行账户", "现金账户", "0", expect); },
       "转账的金额不能为0"},
      {"transfer of a negative amount", nullptr,
       [&](const Expect& expect) { Transfer("银行账户", "现金账户", "-5", expect); }, "“金额”不能是负数"},
      {"transfer of more than the account holds", nullptr,
       [&](const Expect& expect) { Transfer("银行账户", "现金账户", "500", expect); },
       "转出账户“银行账户”只有 100.00，转账后账户里至少要留下 0.01，这次最多能转出 99.99"},
      {"bill book without a name", nullptr,
       [&](const Expect& expect) {
         RunPopup(54, 516, [&](ui::CUiDialog&) {
           driver_.Find(1005)->SetWindowText("出差");
           expect();
           driver_.Click(1088);
           driver_.CloseBox();
         });
       },
       "账本需要一个名字"},
      {"person without a name", nullptr,
       [&](const Expect& expect) {
         Page(11);
         expect();
         ASSERT_TRUE(driver_.Click(1016));
       },
       "人员需要一个姓名"},
      {"category without a name", nullptr,
       [&](const Expect& expect) {
         Page(13);
         expect();
         ASSERT_TRUE(driver_.Click(1016));
       },
       "科目需要一个名称"},
      {"project without a name", nullptr,
       [&](const Expect& expect) {
         Page(16);
         expect();
         ASSERT_TRUE(driver_.Click(1016));
       },
       "项目需要一个名字"},
      {"rule without a project", nullptr, [&](const Expect& expect) { SendRule("", "餐饮", expect); },
       "请在“项目”中选择一个项目"},
      {"rule without a category", nullptr, [&](const Expect& expect) { SendRule("日常项目", "", expect); },
       "请在“科目”中选择一个科目"},
      {"the project of the book open before",
       [&] {
         AddProject("装修", "");
         BillBook trip{};
         zel_test::SetText(trip.name, "旅行账本");
         ASSERT_EQ(user_->create_bill_book(&trip), 0);
         ASSERT_EQ(user_->close_bill_book(), 0);
         ASSERT_EQ(user_->open_bill_book("旅行账本"), 0);
       },
       [&](const Expect& expect) { AddBillUnder("装修", expect); },
       "项目“装修”属于账本“日常账本”，不在当前的账本“旅行账本”里"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.setup) c.setup();
    const Stored before = Now();
    c.act([&] { driver_.ExpectMessageBox(c.box, ui::IDOK); });
    driver_.Flush();
    EXPECT_EQ(Now(), before);
  }
  EXPECT_EQ(driver_.BoxTexts().size(), std::size(kCases));
}

}  // namespace
