// The accounting panel's book combo on a fresh set: the open book again,
// the new-book item, the confirmation and a book that does not open.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gui/kit/dialog_factory.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "gui/nav/testing/nav_accounting_fixture.h"
#include "gui/zel_gui_dis_func/trees/nav_tree_display.h"
#include "tables/master/tb_accounting_account.h"
#include "ui/windows/ui_form.h"

namespace {

constexpr int kComboBook = 1032;
constexpr int kAddBookPageForm = 9471;

// Stands in for the new-book dialog (54).
class CAddBookStandIn : public CDlgBase {
 public:
  CAddBookStandIn() : CDlgBase(kAddBookPageForm, nullptr) {}
  const char* GetDlgClassName() const override { return "CAddBookStandIn"; }
  int GetDlgId() const override { return 54; }
};

// Each test starts logged in with "家庭" open, two created books in the combo and a marker in the
// last-open field. Names are compared whole, so "家庭" and "家庭2" cannot be taken for each other.
class NavBookComboTest : public gui_nav_test::NavAccountingTest {
 protected:
  void SetUp() override {
    NavAccountingTest::SetUp();
    ui::UiFormCatalog::Add(ui::UiForm(kAddBookPageForm, "", 200, 100));
    RegisterDialogFactory(54, [] { return new CAddBookStandIn(); });
    frame_.ShowWindow(ui::SW_SHOW);
    panel_->ShowWindow(ui::SW_SHOW);
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    // "家庭2" is listed before "家庭", so a prefix search would find it.
    for (const char* name : {"家庭2", "家庭"}) {
      BillBook book{};
      std::snprintf(book.name, sizeof(book.name), "%s", name);
      ASSERT_EQ(user_->create_bill_book(&book), 0);
    }
    ASSERT_EQ(user_->open_bill_book("家庭"), 0);
    ASSERT_TRUE(driver_.Flush());
    // Written after the open, so whatever the setup stored is covered. A test that still reads
    // "before" knows that no later switch stored a name.
    std::snprintf(user_->get_ptr_user_cfg()->bill_book_last_open, 32, "%s", "before");
  }
  // ADD_FAILURE does not end the test, so after a missing name the caller goes on with -1, which
  // the panel would see as no choice.
  int IndexOf(const std::string& name) {
    const std::vector<std::string> items = driver_.Items(kComboBook);
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == name) return static_cast<int>(i);
    ADD_FAILURE() << name;
    return -1;
  }
  // With nothing selected, an index of -1 becomes a huge size_t and at() throws, so the test fails
  // instead of reading outside the list.
  std::string Selected() { return driver_.Items(kComboBook).at(driver_.CurSel(kComboBook)); }
  std::string OpenBook() { return user_->get_openned_bill_book() ? user_->get_openned_bill_book()->name : ""; }
  std::string LastOpen() { return user_->get_ptr_user_cfg() ? user_->get_ptr_user_cfg()->bill_book_last_open : ""; }
};

TEST_F(NavBookComboTest, TheComboListsTheBooksThenTheNewBookItem) {
  const std::vector<std::string> items = driver_.Items(kComboBook);
  // Four are the two books of the setup, "日常账本" and the new-book item.
  ASSERT_GE(items.size(), 4u);
  EXPECT_EQ(items.back(), "新增账本...");
  EXPECT_LT(IndexOf("家庭2"), IndexOf("家庭"));
  EXPECT_EQ(Selected(), "家庭");
}

TEST_F(NavBookComboTest, TheOpenBookAgainAsksNothing) {
  driver_.ChooseItem(kComboBook, IndexOf("家庭"));  // an unexpected box fails the test
  EXPECT_EQ(OpenBook(), "家庭");
  EXPECT_TRUE(driver_.BoxTexts().empty());
}

TEST_F(NavBookComboTest, TheNewBookItemReturnsToTheOpenBookWhateverTheDialogEndsWith) {
  for (int result : {ui::IDCANCEL, ui::IDOK}) {
    // The dialog runs inside ChooseItem, so its answer has to be queued first, once for each
    // round.
    driver_.ExpectDialog(kAddBookPageForm, [&](ui::CUiDialog& dialog) { dialog.EndDialog(result); });
    // The panel knows the new-book item by its position, count - 1: with four items that is index
    // 3.
    driver_.ChooseItem(kComboBook, static_cast<int>(driver_.Items(kComboBook).size()) - 1);
    EXPECT_EQ(Selected(), "家庭") << result;
    EXPECT_EQ(OpenBook(), "家庭");
  }
}

TEST_F(NavBookComboTest, NoKeepsTheOpenBookAndYesSwitchesAndRemembersIt) {
  // The whole question is checked here, with both names in order; the expectations further down
  // name just the part with the target book.
  driver_.ExpectMessageBox("确认需要从账本: \"家庭\", 跳转到账本: \"日常账本\" 吗?", ui::IDNO);
  driver_.ChooseItem(kComboBook, IndexOf("日常账本"));
  EXPECT_EQ(Selected(), "家庭");
  EXPECT_EQ(OpenBook(), "家庭");
  EXPECT_EQ(LastOpen(), "before");

  driver_.ExpectMessageBox("跳转到账本: \"日常账本\"", ui::IDYES);
  driver_.ChooseItem(kComboBook, IndexOf("日常账本"));
  EXPECT_EQ(OpenBook(), "日常账本");
  EXPECT_EQ(Selected(), "日常账本");
  EXPECT_EQ(LastOpen(), "日常账本");
  // The tree is built again for the new book, its records included.
  const TB_AccountingAccount* cash = user_->get_ptr_accounting_ac()->FindByName("现金账户");
  ASSERT_NE(cash, nullptr);
  EXPECT_NE(keys_.FindItem(kNavAccount, cash->id), nullptr);
}

TEST_F(NavBookComboTest, ABookThatDoesNotOpenShowsItsTextAndIsNotRemembered) {
  // A name the combo lists but the user object does not know.
  const int32_t batch = pool().BeginUpdate();
  // The ghost goes into the pool's list, not into the user object's own books. Ending the batch
  // publishes the list, so the combo shows a name that the later open cannot find.
  auto* books =
      static_cast<VEC_BillBook*>(pool().ModifyData(batch, MdClassOf<VEC_BillBook>(), "VEC_BillBook", nullptr));
  ASSERT_NE(books, nullptr);
  BillBook ghost{};
  std::snprintf(ghost.name, sizeof(ghost.name), "%s", "不存在");
  books->vec_bill_book.push_back(ghost);
  pool().EndUpdate(batch);

  // Two boxes come in this order: the question, answered with yes, then the text of the failed
  // open. The count below rules out a third.
  driver_.ExpectMessageBox("跳转到账本: \"不存在\"", ui::IDYES);
  driver_.ExpectMessageBox("", ui::IDOK);
  driver_.ChooseItem(kComboBook, IndexOf("不存在"));
  EXPECT_EQ(driver_.BoxTexts().size(), 2u);
  // After the failed switch no book is open, not even "家庭", yet the stored name stays as it was.
  EXPECT_EQ(OpenBook(), "");
  EXPECT_EQ(LastOpen(), "before");
}

}  // namespace
