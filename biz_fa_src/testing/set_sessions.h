#pragma once
// For the user object's tests of logins over a set's history: one login of
// set "S" as a run of the program, what a login told, the bills a set
// holds and the account totals they give, and the set folder's files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "tools/testing/test_support.h"

namespace zel_test {

// The bills a set holds, id to amount.
using Bills = std::map<int32_t, double>;

// What a login showed.
using Told = zel_test::LoginTold;

class SetSessionsTest : public zel_test::UserTest {
 protected:
  // One login of the set, as a run of the program: the set opened, logged
  // into, the book opened, `work` done, then all closed again.
  void Session(const std::function<void()>& work) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
    work();
    ASSERT_NO_FATAL_FAILURE(Close());
  }
  void Open() {
    if (finace_->is_finace_open()) return;
    ASSERT_EQ(finace_->open_finace("S"), 0);
    user_ = static_cast<CZELUser*>(finace_->get_zel_user());
  }
  void Close() {
    if (user_ == nullptr) return;
    if (user_->is_bill_book_openned()) {
      ASSERT_EQ(user_->close_bill_book(), 0);
    }
    if (user_->is_login()) {
      ASSERT_EQ(user_->log_out(), 0);
    }
    ASSERT_EQ(finace_->close_finace(), 0);
    user_ = nullptr;
  }
  // A login answered `answer` (0: each box's default), what it told, and
  // the set's bills then.
  Told LoginTelling(Bills* bills, int answer = 0) {
    Open();
    const Told told = zel_test::LogInTelling(user_, answer);
    EXPECT_EQ(told.result, 0);
    if (told.result == 0) *bills = StoredBills();
    return told;
  }
  Bills StoredBills() {
    Bills bills;
    EXPECT_EQ(user_->open_bill_book("日常账本"), 0);
    std::vector<TB_BillRecord> all;
    user_->get_ptr_bill_record()->GetAll(&all);
    for (const TB_BillRecord& bill : all) bills[bill.id] = bill.money;
    EXPECT_EQ(user_->close_bill_book(), 0);
    return bills;
  }
  // The cash account's stored totals agree with `bills` (all on it).
  void ExpectTotalsOf(const Bills& bills) {
    double income = 0;
    double expense = 0;
    for (const auto& [id, money] : bills) (money > 0 ? income : expense) += money > 0 ? money : -money;
    const TB_AccountingAccount* cash = user_->get_ptr_accounting_ac()->FindById(1);
    ASSERT_NE(cash, nullptr);
    const double stored_income = cash->total_income;  // a packed row: read out, not bound
    const double stored_expense = cash->total_expense;
    EXPECT_NEAR(stored_income, income, 0.001);
    EXPECT_NEAR(stored_expense, expense, 0.001);
  }
  BillRecord Add(double money, Bills* bills) {
    BillRecord bill = DefaultBill(money);
    EXPECT_EQ(user_->add_bill_record(&bill), 0);
    (*bills)[bill.id] = money;
    return bill;
  }
  void Change(BillRecord* bill, double money, Bills* bills) {
    bill->money = money;
    bill->t_last_modify = 0;  // not as shown on a form: no version to check
    zel_test::SetText(bill->bill_type, money > 0 ? "工资" : "餐饮");
    EXPECT_EQ(user_->update_bill_record(bill), 0);
    (*bills)[bill->id] = money;
  }
  void Delete(const BillRecord& bill, Bills* bills) {
    EXPECT_EQ(user_->delete_bill_record(bill.id), 0);
    bills->erase(bill.id);
  }
  // The names (no folder) of `folder`'s journals, sorted.
  std::vector<std::string> JournalNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& path : Files(folder, "*.act"))
      names.push_back(std::filesystem::path(path).filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> NamesStarting(const std::string& folder, const std::string& start) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(start)) names.push_back(name);
    }
    return names;
  }
  static void Run(const std::vector<std::string>& argv) {
    std::string output;
    zel_test::RunProgram(argv, std::filesystem::current_path().string(), &output);
  }
};

}  // namespace zel_test
