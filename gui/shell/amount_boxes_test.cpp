// Every form that takes an amount takes the same amounts: digits with at
// most two decimals, up to 13 of them before the point. What is typed is
// stored as typed, or refused with a box that names the field, and nothing
// is stored. 金额 "12abc" was once stored as 12.00, an opening balance
// "abc" as 0.00, and 123456789012345678.99 as another number; "12." was
// refused as no amount, though it is 12. A bill's kind gives its amount's
// sign: "-5" is 5.00 of the kind chosen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "biz_fa_src/testing/user_bills.h"
#include "gui/rules/dlg_pop_br_automation.h"
#include "gui/shell/testing/form_pages_fixture.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/rules/br_automation.h"
#include "tables/rules/br_template.h"

namespace {

constexpr int kMoney = 1038;  // the amount field of the bill forms, the transfer and the rule
constexpr const char* kTakenAmount = "99999999999.99";

// A stored amount, taken by value (a packed record's double may sit
// unaligned).
std::optional<double> Amount(double value) { return value; }

// The sign the bill forms store an amount with: 支出 is chosen on each.
constexpr double kExpense = -1;

class AmountBoxesTest : public shell_test::FormPagesTest {
 protected:
  void SetUp() override {
    FormPagesTest::SetUp();
    BillRecord bill = zel_test::DefaultBill(-1);
    ASSERT_EQ(user_->add_bill_record(&bill), 0);  // a row for the bill pop-up
    AccountingAccount bank{};
    zel_test::SetText(bank.name, "银行账户");
    bank.initial_money = 200000000000;  // enough for every transfer taken
    ASSERT_EQ(user_->add_accounting_ac(&bank), 0);
  }

  // The entry page, its form filled but for the amount.
  void OpenEntryPage() {
    entry_ = Page(1);
    FillExpenseForm();
  }
  // The newest bill's amount (below 0 for an expense), when there are more
  // than `before`.
  std::optional<double> NewestBill(int before) {
    const CTBBillRecord* bills = user_->get_ptr_bill_record();
    if (bills->Count() == before) return std::nullopt;
    const TB_BillRecord* newest = nullptr;
    for (int32_t id = 1; id <= 1000; ++id)
      if (const TB_BillRecord* bill = bills->FindById(id)) newest = bill;
    return newest != nullptr ? Amount(newest->money) : std::nullopt;
  }
  std::vector<TB_AccTransfer> Transfers() {
    std::vector<TB_AccTransfer> all;
    user_->get_ptr_accounting_ac()->GetAllTransfers(all);
    return all;
  }
  int IndexOf(int combo, const char* text) {
    const std::vector<std::string> items = driver_.Items(combo);
    return static_cast<int>(std::find(items.begin(), items.end(), text) - items.begin());
  }

  CDlgBase* entry_ = nullptr;
};

// One form's amount field: `send` types an amount into it and sends the
// form (`named` is a name of its own for what it makes), calling `expect`
// right before the click that may raise a box; `stored` answers the amount
// of what it made as stored, none when it made nothing.
struct AmountBox {
  const char* what;
  const char* field;  // the field's name as the box quotes it
  double sign;        // what an amount typed is stored multiplied by
  // What "-5" is stored as; none: refused.
  std::optional<double> minus_five;
  std::function<void(const char* typed, const char* named, bool taken, const std::function<void()>& expect)> send;
  std::function<std::optional<double>(const char* named)> stored;
};

TEST_F(AmountBoxesTest, EveryAmountFieldStoresWhatIsTypedOrRefusesItWithABoxNamingTheField) {
  OpenEntryPage();
  int bills_before = 0;
  size_t transfers_before = 0;
  const AmountBox boxes[] = {
      {"entry page", "金额", kExpense, -5,
       [&](const char* typed, const char*, bool, const std::function<void()>& expect) {
         driver_.SetTarget(entry_);
         bills_before = user_->get_ptr_bill_record()->Count();
         driver_.Find(kMoney)->SetWindowText(typed);
         expect();
         ASSERT_TRUE(driver_.Click(1016));
       },
       [&](const char*) { return NewestBill(bills_before); }},
      {"bill pop-up", "金额", kExpense, -5,
       [&](const char* typed, const char*, bool, const std::function<void()>& expect) {
         driver_.SetTarget(entry_);
         bills_before = user_->get_ptr_bill_record()->Count();
         driver_.ExpectDialog(152, [&, typed](ui::CUiDialog&) {
           driver_.Find(kMoney)->SetWindowText(typed);
           expect();
           driver_.Click(1016);  // 新增并继续
           driver_.CloseBox();
         });
         ASSERT_TRUE(driver_.DoubleClickRow(1041, 0));
       },
       [&](const char*) { return NewestBill(bills_before); }},
      {"transfer", "金额", 1, std::nullopt,
       [&](const char* typed, const char*, bool taken, const std::function<void()>& expect) {
         transfers_before = Transfers().size();
         RunPopup(58, 520, [&](ui::CUiDialog& dialog) {
           ASSERT_TRUE(driver_.ChooseItem(1274, IndexOf(1274, "银行账户")));
           ASSERT_TRUE(driver_.ChooseItem(1035, IndexOf(1035, "现金账户")));
           driver_.Find(kMoney)->SetWindowText(typed);
           expect();
           driver_.Click(1247);
           EXPECT_EQ(dialog.IsRunningModal(), !taken);
           if (dialog.IsRunningModal()) driver_.CloseBox();
         });
       },
       [&](const char*) {
         const std::vector<TB_AccTransfer> all = Transfers();
         return all.size() > transfers_before ? Amount(all.back().money) : std::nullopt;
       }},
      {"opening balance", "初始金额", 1, -5,
       [&](const char* typed, const char* named, bool, const std::function<void()>& expect) {
         Page(10);
         driver_.Find(1004)->SetWindowText(named);
         driver_.Find(1018)->SetWindowText(typed);
         expect();
         ASSERT_TRUE(driver_.Click(1016));
       },
       [&](const char* named) {
         const TB_AccountingAccount* account = user_->get_ptr_accounting_ac()->FindByName(named);
         return account != nullptr ? Amount(account->initial_money) : std::nullopt;
       }},
      {"rule", "金额", kExpense, -5,
       [&](const char* typed, const char* named, bool taken, const std::function<void()>& expect) {
         RunPopup(27, 506, [&](ui::CUiDialog& dialog) {
           auto& editor = dynamic_cast<CDlgPopBRAutomation&>(dialog);
           AddSchedule(editor);
           ASSERT_NO_FATAL_FAILURE(FillExpenseForm());
           driver_.Find(1224)->SetWindowText(named);
           driver_.Find(kMoney)->SetWindowText(typed);
           expect();
           driver_.Click(1016);
           EXPECT_EQ(dialog.IsRunningModal(), !taken);
           if (dialog.IsRunningModal()) driver_.CloseBox();
         });
       },
       [&](const char* named) {
         const TB_BRAutomation* rule =
             user_->get_ptr_br_automation()->FindByName(user_->get_openned_bill_book()->id, named);
         return rule != nullptr ? Amount(rule->money) : std::nullopt;
       }},
      {"template", "金额", kExpense, -5,
       [&](const char* typed, const char* named, bool taken, const std::function<void()>& expect) {
         driver_.SetTarget(entry_);
         driver_.Find(kMoney)->SetWindowText(typed);
         expect();
         if (taken) {
           SaveTemplate(named);
         } else {
           ChooseSaveTemplate();  // refused before its name is asked
         }
       },
       [&](const char* named) {
         TB_BRTemplate item{};
         return user_->get_ptr_br_template()->Get(user_->get_personal_info()->id, named, &item) ? Amount(item.money)
                                                                                                : std::nullopt;
       }},
  };
  // What each text typed is stored as (its sign aside); none: refused.
  const struct {
    const char* text;
    std::optional<double> amount;
  } kTyped[] = {
      {"12abc", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"1e3", std::nullopt},
      {"12.345", std::nullopt},
      {"100000000000000000", std::nullopt},
      {kTakenAmount, 99999999999.99},
      {"12.", 12},
  };
  int made = 0;
  for (const AmountBox& box : boxes) {
    auto send = [&](const char* typed, std::optional<double> expected) {
      SCOPED_TRACE(std::string(box.what) + ": \"" + typed + "\"");
      const bool taken = expected.has_value();
      const std::string named = "记录" + std::to_string(++made);
      const size_t boxes_before = driver_.BoxTexts().size();
      box.send(typed, named.c_str(), taken, [&] {
        if (!taken) driver_.ExpectMessageBox(std::string("“") + box.field + "”", ui::IDOK);
      });
      driver_.Flush();
      EXPECT_EQ(driver_.BoxTexts().size(), boxes_before + (taken ? 0 : 1));
      const std::optional<double> stored = box.stored(named.c_str());
      ASSERT_EQ(stored.has_value(), taken);
      if (!taken) return;
      EXPECT_EQ(*stored, *expected);
      // Kept to the cent: printed back it reads as the amount meant.
      char printed[64], meant[64];
      std::snprintf(printed, sizeof printed, "%.2f", std::fabs(*stored));
      std::snprintf(meant, sizeof meant, "%.2f", std::fabs(*expected));
      EXPECT_STREQ(printed, meant);
    };
    for (const auto& typed : kTyped) {
      std::optional<double> expected;
      if (typed.amount) expected = box.sign * *typed.amount;
      send(typed.text, expected);
    }
    send("-5", box.minus_five);
  }
}

}  // namespace
