// The older bill-book dialog of a user logged in on the default book: 确认
// without the check box keeps the current book, with it the user works in
// the new book, a refused book shows its text and stays open, a failed open
// shows its text and closes, Escape gives IDCANCEL.

#include "gui/start/dlg_create_bill_book.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "biz_fa_src/runtime/result_text_table.h"
#include "gui/kit/dialog_factory.h"
#include "gui/testing/bill_book_dialog_fixture.h"
#include "gui/testing/modal_run.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/windows/ui_keys.h"

namespace {

class DlgCreateBillBookTest : public gui_test::BillBookDialogRun<CDlgCreateBillBook> {
 protected:
  void SetUp() override {
    BillBookDialogRun::SetUp();
    AddDlgCreateBillBook();
  }
};

TEST_F(DlgCreateBillBookTest, WithoutTheCheckBoxTheCurrentBookStaysOpen) {
  const std::string last_open = LastOpen();
  EXPECT_EQ(Run([&] {
              // 40 bytes: kept as the first 30.
              FillForm(u8"一二三四五六七八九十甲乙丙丁戊己庚辛壬癸", false);
              driver_.Click(ui::IDOK);
            }),
            ui::IDOK);
  const TB_BillBook* made = Book("一二三四五六七八九十甲乙丙丁戊");
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->comment, "家里的开销");
  EXPECT_EQ(OpenBook(), kDefaultBook);
  EXPECT_EQ(LastOpen(), last_open);
}

TEST_F(DlgCreateBillBookTest, WithTheCheckBoxEnterLeavesTheUserOnTheNewBook) {
  EXPECT_EQ(Run([&] {
              FillForm(u8"家庭", true);
              driver_.KeyClick(kEditName, ui::VK_RETURN);
            }),
            ui::IDOK);
  EXPECT_TRUE(user_->is_login());
  EXPECT_EQ(OpenBook(), "家庭");
  EXPECT_EQ(LastOpen(), "家庭");
  EXPECT_TRUE(driver_.BoxTexts().empty());
}

TEST_F(DlgCreateBillBookTest, ARefusedBookShowsItsTextAndStaysOpenUntilEscape) {
  bool still_open = false;
  EXPECT_EQ(Run([&] {
              FillForm(u8"日常账本", true);
              driver_.ExpectMessageBox("已经有名为“日常账本”的账本，两个账本不能同名：请换一个名字。", ui::IDOK);
              driver_.Click(ui::IDOK);
              still_open = gui_test::StillOpen(driver_, *dialog_);
              driver_.KeyClick(kEditName, ui::VK_ESCAPE);
            }),
            ui::IDCANCEL);
  EXPECT_TRUE(still_open);
  EXPECT_EQ(OpenBook(), kDefaultBook);
}

// The book is made before the open fails: its text shows, the dialog
// closes, and the name is not remembered.
TEST_F(DlgCreateBillBookTest, AFailedOpenShowsItsTextAndStoresNothing) {
  const std::string last_open = LastOpen();
  BreakBillFile();
  EXPECT_EQ(Run([&] {
              FillForm(u8"家庭", true);
              driver_.ExpectMessageBox(CResultTextTable::Get().Lookup(15), ui::IDOK);
              driver_.Click(ui::IDOK);
            }),
            ui::IDOK);
  EXPECT_NE(Book("家庭"), nullptr);
  EXPECT_FALSE(user_->is_bill_book_openned());
  EXPECT_EQ(LastOpen(), last_open);
  EXPECT_EQ(SavedSettings().find("家庭"), std::string::npos);
}

TEST_F(DlgCreateBillBookTest, TheFactoryMakesItUnderItsIdAndItsFormPassesTheLint) {
  std::unique_ptr<CDlgBase> made(NewDialogById(5));
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->GetDlgClassName(), "CDlgCreateBillBook");
  EXPECT_EQ(made->GetFormId(), 145);
  EXPECT_EQ(ui::UiFormLint::Check(145), std::vector<std::string>{});
}

}  // namespace
