#pragma once
// The fixture of the bill-book dialogs' tests: a user logged in on the
// default book of a fresh set, the form's items and what the user object
// and the user's settings file hold afterwards.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>

#include "biz_fa_src/testing/user_fixture.h"
#include "gui/testing/modal_run.h"
#include "tables/master/tb_bill_book.h"
#include "ui/testing/ui_test_driver.h"

namespace gui_test {

class BillBookDialogTest : public zel_test::UserTest {
 protected:
  static constexpr int kEditName = 1004;
  static constexpr int kEditComment = 1005;
  static constexpr int kCheckSwitch = 1067;
  static constexpr char kDefaultBook[] = "日常账本";

  void SetUp() override {
    UserTest::SetUp();
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book(kDefaultBook), 0);
  }

  // Types the name and a comment, and ticks the switch when asked.
  void FillForm(const std::u8string& name, bool switch_to_it) {
    ASSERT_TRUE(driver_.TypeText(kEditName, name));
    ASSERT_TRUE(driver_.TypeText(kEditComment, u8"家里的开销"));
    if (switch_to_it) {
      ASSERT_TRUE(driver_.Click(kCheckSwitch));
    }
  }

  const TB_BillBook* Book(const char* name) { return user_->get_ptr_bill_book()->FindByName(name); }
  std::string OpenBook() {
    const TB_BillBook* open = user_->get_openned_bill_book();
    return open != nullptr ? open->name : "";
  }
  std::string LastOpen() { return user_->get_ptr_user_cfg()->bill_book_last_open; }
  // The user's settings file as saved.
  std::string SavedSettings() { return env_.Read("acc_data/S/cfg_user_1.xml"); }
  // Makes the bill file unreadable: opening any book fails with
  // kTableFileError.
  void BreakBillFile() {
    ASSERT_EQ(std::remove("./acc_data/S/bill_record.dat"), 0);
    ASSERT_EQ(mkdir("./acc_data/S/bill_record.dat", 0700), 0);
  }

  ui::CUiTestDriver driver_;
};

// The fixture of one bill-book dialog: Run shows a `Dialog` modally while
// `drive` works its form, with `dialog_` pointing at it meanwhile.
template <class Dialog>
class BillBookDialogRun : public BillBookDialogTest {
 protected:
  int Run(const std::function<void()>& drive) {
    Dialog dialog(nullptr);
    dialog_ = &dialog;
    const int result = RunModalDriven(driver_, dialog, drive);
    dialog_ = nullptr;
    return result;
  }

  Dialog* dialog_ = nullptr;
};

}  // namespace gui_test
