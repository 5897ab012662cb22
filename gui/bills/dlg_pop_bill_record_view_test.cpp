// The bill pop-up over a fresh set: it opens on the bill's kind and values,
// sends an untouched bill back unchanged, adds and goes on, honours the
// bill's flags and leaves the pool when it closes; a double click on the
// entry page's list opens it on the selected bill.

#include "gui/bills/dlg_pop_bill_record_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "biz_fa_src/testing/user_bills.h"
#include "gui/bills/bill_form_fields.h"
#include "gui/bills/dlg_add_bill_record_single.h"
#include "gui/data/testing/dispatcher_fixture.h"
#include "gui/kit/gui_resources.h"
#include "gui/zel_gui_dis_func/lists/cell_callbacks.h"
#include "gui/zel_gui_dis_func/trees/tree_refill_flags.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/master/tb_acc_person.h"
#include "tables/master/tb_accounting_account.h"
#include "ui/controls/ui_static.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"

namespace {

constexpr int kForm = 152;
constexpr int kCategory = 1035, kIncome = 1042, kExpense = 1043, kTime = 1039;
constexpr int kAddContinue = 1016, kModify = 1012, kDelete = 1011;
constexpr int32_t kMarch1st0930 = 1709285417;  // 2024-03-01 09:30:17

class BillPopupTest : public gui_data_test::DispatcherTest {
 protected:
  void SetUp() override {
    DispatcherTest::SetUp();
    InitGuiResources();
    TreeRefillFlags = flags_;
    RegisterListCellCallbacks();
    OpenBookWith({});
    AddDlgPopBillRecordView();
    // The accounts item held as the entry page holds it, then published.
    Fetch<VEC_AccountingAccount>(&holder_, "VEC_AccountingAccount");
    AccountingAccount card{};
    zel_test::SetText(card.name, "现金卡");
    ASSERT_EQ(user_->add_accounting_ac(&card), 0);
  }
  void TearDown() override {
    pool().UnsubscribeAll(holder_.owner());
    TreeRefillFlags = nullptr;
    DispatcherTest::TearDown();
  }
  BillRecord Stored(double money, int32_t t_time = kMarch1st0930) {
    BillRecord bill = zel_test::DefaultBill(money, t_time);
    bill.type = money < 0 ? 1 : 0;
    EXPECT_EQ(user_->add_bill_record(&bill), 0);
    return bill;
  }
  const TB_BillRecord* Find(int32_t id) { return user_->get_ptr_bill_record()->FindById(id); }

  uint8_t flags_[2] = {0, 0};
  gui_data_test::TestList holder_;
  ui::CUiTestDriver driver_;
};

TEST_F(BillPopupTest, AnIncomeBillOpensOnItsKindAndAnUntouchedChangeKeepsItsValues) {
  const BillRecord bill = Stored(12.345);
  driver_.ExpectDialog(kForm, [&](ui::CUiDialog& dialog) {
    EXPECT_EQ(dialog.GetWindowText(), "记账单号: #" + std::to_string(bill.id));
    EXPECT_EQ(driver_.Check(kIncome), ui::BST_CHECKED);
    EXPECT_EQ(driver_.Text(kCategory), "工资");
    EXPECT_EQ(driver_.Text(kTime), "2024-03-01 09:30");
    EXPECT_EQ(driver_.Text(1038), "12.35");
    driver_.Click(kModify);
  });
  CDlgPopBillRecordView popup(nullptr, bill, nullptr);
  EXPECT_EQ(popup.DoModal(), ui::IDOK);
  const TB_BillRecord* stored = Find(bill.id);
  ASSERT_NE(stored, nullptr);
  EXPECT_DOUBLE_EQ(stored->money, 12.345);
  EXPECT_EQ(stored->t_time, kMarch1st0930);
  // Closing removed the pop-up's listeners and its kind item.
  EXPECT_FALSE(pool().HasData(MdClassOf<ComboBillType>(), "CDlgPopBillRecordView::ComboBillType"));
}

// The account was once picked by its first prefix match, so 修改 untouched
// moved a bill of "现金" to "现金卡", listed before it.
TEST_F(BillPopupTest, AnUntouchedChangeKeepsAnAccountWhoseLongerNameIsListedFirst) {
  AccountingAccount cash{};
  zel_test::SetText(cash.name, "现金");
  ASSERT_EQ(user_->add_accounting_ac(&cash), 0);
  BillRecord bill = zel_test::DefaultBill(-12.345, kMarch1st0930);
  zel_test::SetText(bill.accounting_account, "现金");
  bill.type = 1;
  ASSERT_EQ(user_->add_bill_record(&bill), 0);
  driver_.ExpectDialog(kForm, [&](ui::CUiDialog&) {
    const std::vector<std::string> accounts = driver_.Items(1034);
    const auto at = [&](const char* name) {
      return std::find(accounts.begin(), accounts.end(), name) - accounts.begin();
    };
    EXPECT_LT(at("现金卡"), at("现金"));
    EXPECT_EQ(driver_.Text(1034), "现金");
    driver_.Click(kModify);
  });
  CDlgPopBillRecordView popup(nullptr, bill, nullptr);
  EXPECT_EQ(popup.DoModal(), ui::IDOK);
  const TB_BillRecord* stored = Find(bill.id);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->accounting_account, user_->get_ptr_accounting_ac()->GetIdByName("现金"));
  EXPECT_EQ(stored->t_time, kMarch1st0930);
  EXPECT_DOUBLE_EQ(stored->money, -12.345);
}

TEST_F(BillPopupTest, AddAndContinueTwiceAddsTwoBillsAndShowsTheSecond) {
  const BillRecord bill = Stored(-5);
  std::string caption;
  driver_.ExpectDialog(kForm, [&](ui::CUiDialog& dialog) {
    EXPECT_EQ(driver_.Check(kExpense), ui::BST_CHECKED);
    EXPECT_EQ(driver_.Text(kCategory), "餐饮");
    driver_.Click(kAddContinue);
    driver_.Click(kAddContinue);
    caption = dialog.GetWindowText();
    dialog.EndDialog(ui::IDCANCEL);
  });
  CDlgPopBillRecordView popup(nullptr, bill, nullptr);
  popup.DoModal();
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 3);
  EXPECT_EQ(caption, "记账单号: #" + std::to_string(popup.Record().id));
  EXPECT_EQ(popup.Record().id, bill.id + 2);
}

TEST_F(BillPopupTest, FlagsDisableTheirButtonsAndDeleteClosesWithoutAQuestion) {
  BillRecord bill = Stored(-5);
  bill.entity_flag = FLAG_FORBID_DELETE;
  driver_.ExpectDialog(kForm, [&](ui::CUiDialog& dialog) {
    EXPECT_FALSE(driver_.Enabled(kDelete));
    EXPECT_TRUE(driver_.Enabled(kModify));
    dialog.EndDialog(ui::IDCANCEL);
  });
  CDlgPopBillRecordView(nullptr, bill, nullptr).DoModal();
  bill.entity_flag = 0;
  driver_.ExpectDialog(kForm, [&](ui::CUiDialog&) { driver_.Click(kDelete); });
  EXPECT_EQ(CDlgPopBillRecordView(nullptr, bill, nullptr).DoModal(), ui::IDOK);
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 0);
  EXPECT_TRUE(driver_.BoxTexts().empty());
}

TEST_F(BillPopupTest, ADoubleClickOnTheEntryListOpensThePopUpOnTheSelectedBill) {
  AddDlgAddBillRecordSingle();
  const BillRecord bill = Stored(-5);
  CDlgAddBillRecordSingle page(nullptr);
  ASSERT_TRUE(page.Create(nullptr));
  driver_.SetTarget(&page);
  OnBillListDblClk(&page.List());  // no selection: nothing opens
  std::string caption;
  driver_.ExpectDialog(kForm, [&](ui::CUiDialog& dialog) {
    caption = dialog.GetWindowText();
    dialog.EndDialog(ui::IDCANCEL);
  });
  ASSERT_TRUE(driver_.SelectRows(1041, {0}));
  OnBillListDblClk(&page.List());
  EXPECT_EQ(caption, "记账单号: #" + std::to_string(bill.id));
  page.DestroyWindow();
}

// A real double-click: the first click selects the row and the page
// publishes the form, which refilled the list with the same rows and dropped
// the selection, so the double-click found no row and opened nothing.
TEST_F(BillPopupTest, ARealDoubleClickKeepsTheRowSelectedAndOpensThePopUp) {
  AddDlgAddBillRecordSingle();
  Stored(-5);
  const BillRecord bill = Stored(-7);
  CDlgAddBillRecordSingle page(nullptr);
  ASSERT_TRUE(page.Create(nullptr));
  driver_.SetTarget(&page);
  std::string caption;
  driver_.ExpectDialog(kForm, [&](ui::CUiDialog& dialog) {
    caption = dialog.GetWindowText();
    dialog.EndDialog(ui::IDCANCEL);
  });
  const int row = page.List().GetItemCount() - 1;
  ASSERT_TRUE(driver_.DoubleClickRow(1041, row));
  EXPECT_EQ(driver_.SelectedRows(1041), std::vector<int>{row});
  EXPECT_EQ(caption, "记账单号: #" + std::to_string(bill.id));
  // A refill with the same rows keeps the selection too.
  user_->set_br_show_color(true);
  user_->RefreshBillRecordViews();
  EXPECT_EQ(driver_.SelectedRows(1041), std::vector<int>{row});
  page.DestroyWindow();
}

// Regression: a person or account picked in the pop-up and deleted
// elsewhere while it was open made the refilled picker take the first
// record whose name begins with the deleted one's (张三丰 for 张三, 现金账户
// for 现金): 新增并继续 added the bill under it and 修改 moved the bill
// there, without a word. The picker shows no pick, and both buttons are
// refused with the box naming the field.
TEST_F(BillPopupTest, APickedRecordDeletedElsewhereIsNeverTakenForAnotherRecord) {
  const int32_t id = Stored(-5).id;
  RenameSetPerson("户主");
  AddPersonNamed("张三丰");
  for (const PickedRecordCase& c : PersonAndAccountPicks()) {
    SCOPED_TRACE(c.picked);
    BillRecord bill{};
    ASSERT_TRUE(ReadStoredBill(id, &bill));
    const int32_t picked = c.add();
    std::string shown;
    driver_.ExpectDialog(kForm, [&](ui::CUiDialog& dialog) {
      const std::vector<std::string> items = driver_.Items(c.picker);
      const auto at = std::find(items.begin(), items.end(), c.picked);
      ASSERT_NE(at, items.end());
      ASSERT_TRUE(driver_.ChooseItem(c.picker, static_cast<int>(at - items.begin())));
      ASSERT_EQ(c.remove(picked), 0);
      driver_.Flush();
      shown = driver_.Text(c.picker);
      for (int button : {kAddContinue, kModify}) {
        driver_.ExpectMessageBox(c.box, ui::IDOK);
        driver_.Click(button);
      }
      dialog.EndDialog(ui::IDCANCEL);
    });
    CDlgPopBillRecordView popup(nullptr, bill, nullptr);
    popup.DoModal();
    EXPECT_EQ(shown, "");
    EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 1);
    const TB_BillRecord* stored = Find(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->person, user_->get_ptr_acc_person()->GetIdByName("户主"));
    EXPECT_EQ(stored->accounting_account, user_->get_ptr_accounting_ac()->GetIdByName("现金账户"));
  }
  EXPECT_EQ(driver_.BoxTexts(),
            (std::vector<std::string>{
                "还没有选择人员：请在“人员”中选择一个人员。", "还没有选择人员：请在“人员”中选择一个人员。",
                "还没有选择账户：请在“账户”中选择一个账户。", "还没有选择账户：请在“账户”中选择一个账户。"}));
}

TEST_F(BillPopupTest, TheFormPassesTheLint) { EXPECT_EQ(ui::UiFormLint::Check(kForm), std::vector<std::string>{}); }

// Regression: the book's name sat in a label of 168 pixels, which cut a
// name longer than about 13 characters to "...". The pop-up grows to show
// the open book's name whole, and cannot be made smaller than that.
TEST_F(BillPopupTest, TheBooksNameReadsWholeAtTheFormSizeAndTheSmallest) {
  constexpr int kBook = 1071;
  const struct {
    const char* book;
    bool grows;
  } kBooks[] = {{"日常账本", false},
                {"家庭日常开销与旅行度假账本甲乙", true},    // 30 bytes
                {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", true}};  // 31 bytes, the most a name holds
  for (const auto& c : kBooks) {
    SCOPED_TRACE(c.book);
    if (std::string(user_->get_openned_bill_book()->name) != c.book) {
      BillBook book{};
      zel_test::SetText(book.name, c.book);
      ASSERT_EQ(user_->create_bill_book(&book), 0);
      ASSERT_EQ(user_->close_bill_book(), 0);
      ASSERT_EQ(user_->open_bill_book(c.book), 0);
    }
    driver_.ExpectDialog(kForm, [&](ui::CUiDialog& dialog) {
      EXPECT_EQ(driver_.Text(kBook), c.book);
      auto* label = static_cast<ui::CUiStatic*>(driver_.Find(kBook));
      EXPECT_GE(driver_.Rect(kBook).Width(), label->GetWholeWidth());
      const ui::UiRect shown = dialog.GetClientRect();
      EXPECT_EQ(shown.Width() > 456, c.grows);
      // The form's own size (it stays as it opened), and larger.
      EXPECT_EQ(ui::UiFormLint::CheckLive(dialog, 456, 184), std::vector<std::string>{});
      EXPECT_EQ(dialog.GetClientRect(), shown);
      EXPECT_EQ(ui::UiFormLint::CheckLive(dialog, shown.Width() + 200, 240), std::vector<std::string>{});
      EXPECT_GE(driver_.Rect(kBook).Width(), label->GetWholeWidth());
      dialog.EndDialog(ui::IDCANCEL);
    });
    CDlgPopBillRecordView popup(nullptr, zel_test::DefaultBill(-5), nullptr);
    EXPECT_EQ(popup.DoModal(), ui::IDCANCEL);
  }
}

}  // namespace
