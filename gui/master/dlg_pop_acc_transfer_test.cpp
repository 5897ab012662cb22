// The transfer pop-up on a logged-in fresh set: Enter moves the money and
// closes, the same account twice shows the result text and stays open, and
// the picker shows whole hours.

#include "gui/master/dlg_pop_acc_transfer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "gui/data/testing/dispatcher_fixture.h"
#include "tables/master/tb_accounting_account.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_keys.h"

namespace {

constexpr int kComboFrom = 1274;
constexpr int kComboTo = 1035;
constexpr int kEditMoney = 1038;
constexpr int kTime = 1039;

class DlgPopAccTransferTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    AddDlgPopAccTransfer();
    // The account page holds the list in the program; the user object
    // publishes it at login.
    Fetch<VEC_AccountingAccount>(&account_page_, "VEC_AccountingAccount");
    OpenBookWith({});
    AccountingAccount bank{};
    std::snprintf(bank.name, sizeof bank.name, "%s", "银行账户");
    bank.initial_money = 1000;
    ASSERT_EQ(user_->add_accounting_ac(&bank), 0);
  }

  double Balance(const char* name) {
    const TB_AccountingAccount* account = user_->get_ptr_accounting_ac()->FindByName(name);
    if (account == nullptr) ADD_FAILURE() << name;
    return account != nullptr ? account->balance : 0;
  }

  // Runs the dialog; `drive` acts on it while it is shown. Its result.
  int Run(const std::function<void()>& drive) {
    driver_.ExpectDialog(520, [&](ui::CUiDialog&) {
      driver_.Flush();
      accounts_ = driver_.Items(kComboFrom);
      drive();
    });
    CDlgPopAccTransfer dialog(nullptr);
    return dialog.DoModal();
  }

  // Picks the accounts by name and types the amount.
  void FillForm(const char* from, const char* to, const std::u8string& money) {
    const auto index = [&](const char* name) {
      for (size_t i = 0; i < accounts_.size(); ++i)
        if (accounts_[i] == name) return static_cast<int>(i);
      return -1;
    };
    ASSERT_TRUE(driver_.ChooseItem(kComboFrom, index(from)));
    ASSERT_TRUE(driver_.ChooseItem(kComboTo, index(to)));
    ASSERT_TRUE(driver_.TypeText(kEditMoney, money));
  }

  gui_data_test::TestList account_page_;
  ui::CUiTestDriver driver_;
  std::vector<std::string> accounts_;
};

TEST_F(DlgPopAccTransferTest, EnterTransfersAndCloses) {
  const double bank = Balance("银行账户"), cash = Balance("现金账户");
  std::string time;
  EXPECT_EQ(Run([&] {
              FillForm("银行账户", "现金账户", u8"125.5");
              time = driver_.Text(kTime);
              driver_.KeyClick(kEditMoney, ui::VK_RETURN);
            }),
            ui::IDCANCEL);
  EXPECT_EQ(accounts_, (std::vector<std::string>{"现金账户", "银行账户"}));
  EXPECT_EQ(Balance("银行账户"), bank - 125.5);
  EXPECT_EQ(Balance("现金账户"), cash + 125.5);
  // "yyyy-MM-dd HH:00:00": whole hours.
  ASSERT_EQ(time.size(), 19u) << time;
  EXPECT_EQ(time.substr(13), ":00:00");
  std::vector<TB_AccTransfer> transfers;
  user_->get_ptr_accounting_ac()->GetAllTransfers(transfers);
  EXPECT_EQ(transfers.size(), 1u);
}

// Regression: a date and time typed over 时间 kept the date and lost the
// time ("2024-03-05 09:30" became 00:00:00, "23:59" 09:00:00). The field
// keeps the hour typed and says what it did not take; a day that does not
// exist leaves it as it was. The transfer reads the time from its text.
TEST_F(DlgPopAccTransferTest, TheTimeFieldKeepsTheHourTyped) {
  const struct {
    const char8_t* typed;
    const char* shown;  // null: as before the typing
    const char* note;
  } kCases[] = {
      {u8"2024-03-05 09:30", "2024-03-05 09:00:00", "本栏只记到小时, 多输入的“30”未取"},
      {u8"2026-12-31 23:59", "2026-12-31 23:00:00", "本栏只记到小时, 多输入的“59”未取"},
      {u8"2024-03-05 09:307", "2024-03-05 09:00:00", "本栏只记到小时, 多输入的“307”未取"},
      {u8"2024-03-05 10:00:00", "2024-03-05 10:00:00", ""},
      {u8"2023-02-29 10:00", nullptr, "2023年2月没有29日, 本栏未改"},
  };
  const double bank = Balance("银行账户");
  std::vector<std::string> shown, notes, expected;
  EXPECT_EQ(Run([&] {
              FillForm("银行账户", "现金账户", u8"10");
              for (const auto& c : kCases) {
                expected.push_back(c.shown != nullptr ? c.shown : driver_.Text(kTime));
                EXPECT_TRUE(driver_.TypeIntoPicker(kTime, c.typed));
                shown.push_back(driver_.Text(kTime));
                notes.push_back(driver_.ToolTip(kTime));
              }
              driver_.KeyClick(kEditMoney, ui::VK_RETURN);
            }),
            ui::IDCANCEL);
  EXPECT_EQ(shown, expected);
  ASSERT_EQ(notes.size(), std::size(kCases));
  for (size_t i = 0; i < notes.size(); ++i) EXPECT_EQ(notes[i], kCases[i].note) << i;
  EXPECT_EQ(Balance("银行账户"), bank - 10);
}

TEST_F(DlgPopAccTransferTest, ARefusedTransferShowsItsTextAndStaysOpen) {
  const double bank = Balance("银行账户");
  std::vector<std::string> boxes;
  bool still_open = false;
  EXPECT_EQ(Run([&] {
              FillForm("银行账户", "银行账户", u8"10");
              driver_.ExpectMessageBox("", ui::IDOK);
              driver_.Click(1247);
              // An amount past the double range reads as no finite number:
              // it goes as 0 and is refused the same way.
              FillForm("银行账户", "现金账户", u8"1e999");
              driver_.ExpectMessageBox("", ui::IDOK);
              driver_.KeyClick(kEditMoney, ui::VK_RETURN);
              boxes = driver_.BoxTexts();
              still_open = driver_.Find(kComboFrom) != nullptr;
              driver_.KeyClick(kEditMoney, ui::VK_ESCAPE);
            }),
            ui::IDCANCEL);
  EXPECT_TRUE(still_open);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_FALSE(boxes[0].empty());
  EXPECT_EQ(Balance("银行账户"), bank);
}

// Regression: an account picked in the pop-up and deleted elsewhere while
// it was open made the refilled picker take the first account whose name
// begins with the deleted one's (银行账户 for 银行, 现金账户 for 现金), and
// 执行转账 moved the money from or to it without a word. The picker shows
// no account and the transfer is refused with the box naming the field.
TEST_F(DlgPopAccTransferTest, AnAccountDeletedElsewhereIsNeverTakenForAnother) {
  const struct {
    const char* from;
    const char* to;
    const char* deleted;
    int picker;
    const char* box;
  } kCases[] = {
      {"银行", "现金账户", "银行", kComboFrom, "还没有选择转出账户：请在“转出账户”中选择一个账户。"},
      {"银行账户", "现金", "现金", kComboTo, "还没有选择转入账户：请在“转入账户”中选择一个账户。"},
  };
  const double bank = Balance("银行账户"), cash = Balance("现金账户");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.deleted);
    AccountingAccount picked{};
    std::snprintf(picked.name, sizeof picked.name, "%s", c.deleted);
    ASSERT_EQ(user_->add_accounting_ac(&picked), 0);
    std::string shown;
    bool still_open = false;
    Run([&] {
      FillForm(c.from, c.to, u8"10");
      ASSERT_EQ(user_->delete_accounting_ac(picked.id), 0);
      driver_.Flush();
      shown = driver_.Text(c.picker);
      driver_.ExpectMessageBox(c.box, ui::IDOK);
      driver_.Click(1247);
      still_open = driver_.Find(kComboFrom) != nullptr;
      driver_.KeyClick(kEditMoney, ui::VK_ESCAPE);
    });
    EXPECT_EQ(shown, "");
    EXPECT_TRUE(still_open);
  }
  EXPECT_EQ(Balance("银行账户"), bank);
  EXPECT_EQ(Balance("现金账户"), cash);
  std::vector<TB_AccTransfer> transfers;
  user_->get_ptr_accounting_ac()->GetAllTransfers(transfers);
  EXPECT_TRUE(transfers.empty());
  EXPECT_EQ(driver_.BoxTexts(), (std::vector<std::string>{kCases[0].box, kCases[1].box}));
}

TEST_F(DlgPopAccTransferTest, TheListsFollowTheAccountsUntilItCloses) {
  EXPECT_EQ(Run([&] {
              AccountingAccount card{};
              std::snprintf(card.name, sizeof card.name, "%s", "信用卡");
              ASSERT_EQ(user_->add_accounting_ac(&card), 0);
              driver_.Flush();
              EXPECT_EQ(driver_.Items(kComboTo).size(), 3u);
              driver_.KeyClick(kEditMoney, ui::VK_ESCAPE);
            }),
            ui::IDCANCEL);
  // Closed: a change reaches no list of it.
  AccountingAccount more{};
  std::snprintf(more.name, sizeof more.name, "%s", "钱包");
  EXPECT_EQ(user_->add_accounting_ac(&more), 0);
}

TEST_F(DlgPopAccTransferTest, TheFormPassesTheLint) {
  EXPECT_EQ(ui::UiFormLint::Check(520), std::vector<std::string>{});
}

}  // namespace
