// The bill-book pop-up of a user logged in on the default book: a book
// made without the switch keeps the current book, with it the user works
// in the new book (remembered as the last one opened), a refused book or a
// failed open shows its text and keeps the dialog open, closing gives
// IDCANCEL, and the name is cut on whole characters within 30 bytes.

#include "gui/master/dlg_pop_add_bill_book.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "biz_fa_src/runtime/result_text_table.h"
#include "gui/kit/dialog_factory.h"
#include "gui/testing/bill_book_dialog_fixture.h"
#include "gui/testing/modal_run.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/windows/ui_keys.h"

namespace {

constexpr int kBtnCreate = 1088;

class DlgPopAddBillBookTest : public gui_test::BillBookDialogRun<CDlgPopAddBillBook> {
 protected:
  void SetUp() override {
    BillBookDialogRun::SetUp();
    AddDlgPopAddBillBook();
  }
};

TEST_F(DlgPopAddBillBookTest, WithoutTheSwitchTheCurrentBookStaysOpen) {
  const std::string last_open = LastOpen();
  EXPECT_EQ(Run([&] {
              FillForm(u8"家庭", false);
              driver_.Click(kBtnCreate);
            }),
            ui::IDOK);
  const TB_BillBook* made = Book("家庭");
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->comment, "家里的开销");
  EXPECT_EQ(OpenBook(), kDefaultBook);
  EXPECT_EQ(LastOpen(), last_open);
  EXPECT_TRUE(driver_.BoxTexts().empty());
}

TEST_F(DlgPopAddBillBookTest, WithTheSwitchEnterLeavesTheUserLoggedInOnTheNewBook) {
  EXPECT_EQ(Run([&] {
              FillForm(u8"家庭", true);
              driver_.KeyClick(kEditName, ui::VK_RETURN);
            }),
            ui::IDOK);
  EXPECT_TRUE(user_->is_login());
  EXPECT_EQ(OpenBook(), "家庭");
  EXPECT_EQ(LastOpen(), "家庭");
  EXPECT_NE(SavedSettings().find("家庭"), std::string::npos) << SavedSettings();
  EXPECT_TRUE(driver_.BoxTexts().empty());
}

TEST_F(DlgPopAddBillBookTest, ClosingGivesCancelAndCreatesNothing) {
  const std::vector<std::pair<const char*, std::function<void()>>> closings = {
      {"Escape", [&] { driver_.KeyClick(kEditName, ui::VK_ESCAPE); }},
      {"close box", [&] { driver_.CloseBox(); }},
  };
  for (const auto& [how, close] : closings) {
    EXPECT_EQ(Run([&] {
                FillForm(u8"家庭", true);
                close();
              }),
              ui::IDCANCEL)
        << how;
    EXPECT_EQ(Book("家庭"), nullptr) << how;
    EXPECT_EQ(OpenBook(), kDefaultBook) << how;
  }
}

TEST_F(DlgPopAddBillBookTest, ATakenNameShowsItsTextAndStaysOpen) {
  bool still_open = false;
  EXPECT_EQ(Run([&] {
              FillForm(u8"日常账本", true);
              driver_.ExpectMessageBox("已经有名为“日常账本”的账本，两个账本不能同名：请换一个名字。", ui::IDOK);
              driver_.Click(kBtnCreate);
              still_open = gui_test::StillOpen(driver_, *dialog_);
            }),
            gui_test::kLeftOpen);
  EXPECT_TRUE(still_open);
  EXPECT_EQ(OpenBook(), kDefaultBook);
  EXPECT_EQ(driver_.BoxTexts().size(), 1u);
}

// The open fails after the old book was closed: the book stays made,
// nothing is open, nothing remembered.
TEST_F(DlgPopAddBillBookTest, AFailedOpenShowsItsTextAndStoresNothing) {
  const std::string last_open = LastOpen();
  BreakBillFile();
  bool still_open = false;
  EXPECT_EQ(Run([&] {
              FillForm(u8"家庭", true);
              driver_.ExpectMessageBox(CResultTextTable::Get().Lookup(15), ui::IDOK);
              driver_.Click(kBtnCreate);
              still_open = gui_test::StillOpen(driver_, *dialog_);
            }),
            gui_test::kLeftOpen);
  EXPECT_TRUE(still_open);
  EXPECT_NE(Book("家庭"), nullptr);
  EXPECT_FALSE(user_->is_bill_book_openned());
  EXPECT_EQ(LastOpen(), last_open);
  EXPECT_EQ(SavedSettings().find("家庭"), std::string::npos);
}

TEST_F(DlgPopAddBillBookTest, ALongNameIsCutOnWholeCharactersWithin30Bytes) {
  const std::u8string twenty = u8"一二三四五六七八九十甲乙丙丁戊己庚辛壬癸";  // 40 bytes
  const struct {
    std::u8string typed;
    const char* kept;
  } cases[] = {
      {twenty, "一二三四五六七八九十甲乙丙丁戊"},
      // One byte in front: the 15th character would end at byte 31.
      {u8"a" + twenty, "a一二三四五六七八九十甲乙丙丁"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run([&] {
                FillForm(c.typed, false);
                driver_.Click(kBtnCreate);
              }),
              ui::IDOK);
    EXPECT_NE(Book(c.kept), nullptr) << c.kept;
  }
}

TEST_F(DlgPopAddBillBookTest, TheFactoryMakesItUnderItsIdAndItsFormPassesTheLint) {
  std::unique_ptr<CDlgBase> made(NewDialogById(54));
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->GetDlgClassName(), "CDlgPopAddBillBook");
  EXPECT_EQ(made->GetFormId(), 516);
  EXPECT_EQ(ui::UiFormLint::Check(516), std::vector<std::string>{});
}

}  // namespace
