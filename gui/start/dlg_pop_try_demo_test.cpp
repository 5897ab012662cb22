// The first-use window against a real program folder: the demo set entered
// with its bills, a demo set that cannot be entered, the registration it
// hands over to, and the tutorial link.

#include "gui/start/dlg_pop_try_demo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "biz_fa_src/admin/login_password.h"
#include "gui/start/dlg_login.h"
#include "gui/start/dlg_register.h"
#include "gui/start/testing/start_fixture.h"
#include "platform/shell_open.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tools/testing/test_support.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/windows/ui_keys.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFormId = 523;
constexpr int kBtnRegister = 1282;
constexpr int kBtnTryDemo = 1283;
constexpr int kLinkTutorial = 1293;
constexpr int kLoginForm = 132;
constexpr int kRegisterForm = 130;

class DlgPopTryDemoTest : public start_test::StartTest {
 protected:
  void SetUp() override {
    // The base set-up runs first because the lines after it use the system object and the
    // configuration it prepares.
    StartTest::SetUp();
    AddDlgPopTryDemo();
    // Registration and login are registered too, because some cases leave this window for one of
    // them and that dialog is then made by its id.
    AddDlgRegister();
    AddDlgLogin();
    ASSERT_TRUE(system_->save_cfg());
  }

  // DoModal returns only when the window has ended, so the expectation is queued first and `drive`
  // runs from inside the modal call. `drive` has to bring about the end itself, by a click that
  // finishes the window or by Escape; the return value is what DoModal gave.
  int Run(const std::function<void()>& drive) {
    driver_.ExpectDialog(kFormId, [&](ui::CUiDialog&) {
      driver_.Flush();
      drive();
    });
    CDlgPopTryDemo dialog(nullptr);
    return dialog.DoModal();
  }

  // The comments of the open book's bills, in order.
  std::vector<std::string> BillComments() {
    std::vector<std::string> comments;
    // An empty list can mean no user, no open book or a book without bills, so only a comparison
    // with expected comments proves that the book is open.
    if (g_curUser == nullptr || !g_curUser->is_bill_book_openned()) return comments;
    std::vector<TB_BillRecord> bills;
    g_curUser->get_ptr_bill_record()->GetAll(&bills);
    for (const TB_BillRecord& bill : bills) comments.emplace_back(bill.comment);
    return comments;
  }
};

TEST_F(DlgPopTryDemoTest, TheDemoSetIsCreatedWithItsBillsAndRemembered) {
  EXPECT_EQ(Run([&] { ASSERT_TRUE(driver_.Click(kBtnTryDemo)); }), ui::IDOK);
  EXPECT_TRUE(fs::is_directory("./acc_data/demo"));
  EXPECT_EQ(OpenSet(), "demo");
  // The whole vector is compared, so a missing bill, a doubled one or a changed order fails.
  EXPECT_EQ(BillComments(), (std::vector<std::string>{"早餐", "午餐"}));
  EXPECT_EQ(NavRequests(), 1);
  ASSERT_EQ(cfg()->vec_rembered_user.size(), 1u);
  const RemberedUser& remembered = cfg()->vec_rembered_user[0];
  EXPECT_EQ(remembered.finace, "demo");
  EXPECT_EQ(remembered.login, "demo");
  // The stored hash is salted with the set's name and the login name. Both are "demo" here, so the
  // expected value can be computed from the password setting alone.
  EXPECT_EQ(remembered.password, HashLoginPassword("demo", "demo", DemoPassword()));
  EXPECT_TRUE(remembered.b_auto_password);
  EXPECT_EQ(cfg()->last_finace, "demo");
  // A refused demo bill would show its text in a box, so no boxes means that each one was
  // accepted.
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{});
  EXPECT_EQ(ui::UiFormLint::Check(kFormId), std::vector<std::string>{});
}

TEST_F(DlgPopTryDemoTest, AnExistingDemoSetIsRefusedAndTheWindowStays) {
  // The existing set has the same login and password as the demo would get, so the refusal comes
  // from the set being there and not from a login that fails.
  MakeSet("demo", "demo", DemoPassword().c_str(), "demo");
  bool still_open = false;
  EXPECT_EQ(Run([&] {
              driver_.ExpectMessageBox("重复的数据，禁止接受", ui::IDOK);
              ASSERT_TRUE(driver_.Click(kBtnTryDemo));
              // Read before Escape: afterwards the window is gone in either case, and IDCANCEL
              // alone would not show that it had stayed open.
              still_open = driver_.Find(kBtnTryDemo) != nullptr;
              driver_.KeyClick(kBtnTryDemo, ui::VK_ESCAPE);
            }),
            ui::IDCANCEL);
  EXPECT_TRUE(still_open);
  EXPECT_EQ(OpenSet(), "");
  EXPECT_EQ(NavRequests(), 0);
}

TEST_F(DlgPopTryDemoTest, ADemoSetThatCannotBeEnteredLeavesTheLoginDialog) {
  // Set before the click, because that one click both creates the set and tries to enter it.
  start_test::DamageNextSetsProjects() = true;
  bool login_shown = false;
  EXPECT_EQ(Run([&] {
              driver_.ExpectMessageBox("project.xml", ui::IDOK);  // the file that stops it, named
              driver_.ExpectMessageBox("文件I/O错误", ui::IDOK);
              // Queued inside the first handler, since the login dialog opens while the click
              // below is still being handled. Escape ends it without OK, which is why no
              // navigation request is expected further down.
              driver_.ExpectDialog(kLoginForm, [&](ui::CUiDialog&) {
                login_shown = true;
                driver_.KeyClick(1000, ui::VK_ESCAPE);
              });
              ASSERT_TRUE(driver_.Click(kBtnTryDemo));
            }),
            ui::IDCANCEL);
  EXPECT_TRUE(login_shown);
  const std::vector<std::string> boxes = driver_.BoxTexts();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("./acc_data/demo/project.xml"), std::string::npos) << boxes[0];
  EXPECT_EQ(boxes[1], "文件I/O错误");
  EXPECT_EQ(OpenSet(), "");
  EXPECT_TRUE(cfg()->vec_rembered_user.empty());
  EXPECT_EQ(NavRequests(), 0);
  // No bill reached the set.
  EXPECT_EQ(zel_test::ReadTextFile("./acc_data/demo/bill_record.dat"), "");
}

TEST_F(DlgPopTryDemoTest, CreateUserRunsTheRegistrationAndEndsAfterIt) {
  bool demo_hidden = false;
  EXPECT_EQ(Run([&] {
              // Taken before the click so that the nested handler can ask this window, and not the
              // registration in front of it, whether it is visible. The dialog is a local of Run
              // and outlives the handler.
              ui::CUiWindow* self = driver_.Find(kBtnTryDemo)->GetParent();
              driver_.ExpectDialog(kRegisterForm, [&](ui::CUiDialog&) {
                demo_hidden = !self->IsWindowVisible();
                // The ids are those of form 130: set name, name, user name, password, its
                // confirmation, and then 创建.
                ASSERT_TRUE(driver_.TypeText(1045, u8"S"));
                ASSERT_TRUE(driver_.TypeText(1004, u8"张三"));
                ASSERT_TRUE(driver_.TypeText(1000, u8"zs"));
                ASSERT_TRUE(driver_.TypeText(1001, u8"pw"));
                ASSERT_TRUE(driver_.TypeText(1003, u8"pw"));
                ASSERT_TRUE(driver_.Click(1010));
              });
              ASSERT_TRUE(driver_.Click(kBtnRegister));
            }),
            ui::IDCANCEL);
  EXPECT_TRUE(demo_hidden);
  // The registration asks for no page itself; the switch does so once when the registration ends
  // with OK. A count of two would mean that both had asked, although this window still reports
  // Cancel.
  EXPECT_EQ(NavRequests(), 1);
  EXPECT_EQ(OpenSet(), "S");
  EXPECT_FALSE(fs::exists("./acc_data/demo"));
}

TEST_F(DlgPopTryDemoTest, TheTutorialLinkOpensTheStartDatasTutorialAsAFullPath) {
  std::vector<std::string> opens;
  EXPECT_EQ(Run([&] {
              ASSERT_TRUE(driver_.Click(kLinkTutorial));
              opens = driver_.ShellOpens();
              driver_.KeyClick(kBtnTryDemo, ui::VK_ESCAPE);
            }),
            ui::IDCANCEL);
  // The expected path starts at the test's own folder, so passing on a bare relative path would
  // fail.
  EXPECT_EQ(opens, std::vector<std::string>{env_.dir() / "doc/3_minute_tutorial.html"});
}

// Plays a system on which the document cannot be opened: false reports the failure to the caller.
bool NoOpener(const char*, const char*) { return false; }

TEST_F(DlgPopTryDemoTest, WithoutAnOpenerTheTutorialLinkShowsABoxAndTheDialogStays) {
  // The earlier hook is kept and put back after Run, so that later cases record their opens again.
  // An ASSERT that fails inside the lambda leaves only the lambda, so it does not skip the
  // restoring line.
  const platform::ShellOpenHook recording = platform::SetShellOpenHook(&NoOpener);
  EXPECT_EQ(Run([&] {
              driver_.ExpectMessageBox("xdg-open", ui::IDOK);
              ASSERT_TRUE(driver_.Click(kLinkTutorial));
              EXPECT_TRUE(driver_.Visible(kBtnTryDemo));
              driver_.KeyClick(kBtnTryDemo, ui::VK_ESCAPE);
            }),
            ui::IDCANCEL);
  platform::SetShellOpenHook(recording);
  ASSERT_EQ(driver_.BoxTexts().size(), 1u);
  // The box has to give the document's full path as well as the name of the opener.
  EXPECT_NE(driver_.BoxTexts()[0].find(env_.dir() / "doc/3_minute_tutorial.html"), std::string::npos);
}

}  // namespace
