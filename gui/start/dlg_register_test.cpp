// The registration dialog against real sets: its checks in order, a set
// created and entered, the login that follows by user name or by name, the
// switches between it and the login dialog, and a set whose bill book does
// not open.

#include "gui/start/dlg_register.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/kit/dialog_factory.h"
#include "gui/start/dlg_login.h"
#include "gui/start/testing/start_fixture.h"
#include "tools/testing/test_support.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/windows/ui_keys.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFormId = 130;
constexpr int kComboFinace = 1045;
constexpr int kEditName = 1004;
constexpr int kEditUser = 1000;
constexpr int kEditPassword = 1001;
constexpr int kEditConfirm = 1003;
constexpr int kBtnCreate = 1010;
constexpr int kBtnToLogin = 1013;

constexpr int kLoginForm = 132;
constexpr int kLoginUser = 1000;
constexpr int kLoginPassword = 1001;
constexpr int kLoginSet = 1045;
constexpr int kLoginButton = 1013;
constexpr int kLoginRegister = 1046;

struct Form {
  std::u8string set, name, user, password, confirm;
};

class DlgRegisterTest : public start_test::StartTest {
 protected:
  void SetUp() override {
    StartTest::SetUp();
    AddDlgRegister();
    AddDlgLogin();
    ASSERT_TRUE(system_->save_cfg());
    MakeSet("A", "amy", "pa", "艾米");
  }

  // Runs the registration; `drive` acts on it while it is shown. Its result.
  int Run(const std::function<void()>& drive) {
    driver_.ExpectDialog(kFormId, [&](ui::CUiDialog&) {
      driver_.Flush();
      drive();
    });
    CDlgRegister dialog(nullptr);
    return dialog.DoModal();
  }
  void Fill(const Form& form) {
    for (const auto& [id, text] :
         {std::pair{kComboFinace, form.set}, std::pair{kEditName, form.name}, std::pair{kEditUser, form.user},
          std::pair{kEditPassword, form.password}, std::pair{kEditConfirm, form.confirm}}) {
      if (!text.empty()) {
        ASSERT_TRUE(driver_.TypeText(id, text)) << id;
      }
    }
  }

  // What a refused 创建 shows: the boxes (the one matching `box` answered)
  // and whether the dialog stayed open; the dialog is then closed.
  struct Refusal {
    std::vector<std::string> boxes;
    bool still_open = false;
  };
  Refusal CreateRefused(const Form& form, const char* box) {
    Refusal refusal;
    EXPECT_EQ(Run([&] {
                Fill(form);
                driver_.ExpectMessageBox(box, ui::IDOK);
                ASSERT_TRUE(driver_.Click(kBtnCreate));
                refusal.boxes = driver_.BoxTexts();
                refusal.still_open = driver_.Find(kBtnCreate) != nullptr;
                driver_.KeyClick(kEditName, ui::VK_ESCAPE);
              }),
              ui::IDCANCEL);
    return refusal;
  }

  // Logs into `set` through the login dialog; its result.
  int LoginWith(const std::u8string& set, const std::u8string& user, const std::u8string& password) {
    // The form starts empty and no remembered login fills it in.
    g_sysContext->sys_cfg->last_finace.clear();
    g_sysContext->sys_cfg->vec_rembered_user.clear();
    driver_.ExpectDialog(kLoginForm, [&](ui::CUiDialog&) {
      driver_.Flush();
      ASSERT_TRUE(driver_.TypeText(kLoginSet, set));
      ASSERT_TRUE(driver_.TypeText(kLoginUser, user));
      ASSERT_TRUE(driver_.TypeText(kLoginPassword, password));
      ASSERT_TRUE(driver_.Click(kLoginButton));
    });
    std::unique_ptr<CDlgBase> login(NewDialogById(9));
    return login->DoModal();
  }
};

TEST_F(DlgRegisterTest, TheChecksRefuseInOrderAndCreateNothing) {
  const struct {
    Form form;
    const char* text;
  } kCases[] = {
      {{u8"", u8"", u8"", u8"", u8"x"}, "账务名称不能为空"},
      {{u8"A", u8"", u8"", u8"", u8"x"}, "账务已经存在"},
      {{u8"S", u8"", u8"zs", u8"", u8"x"}, "名字不可为空"},
      {{u8"S", u8"张三", u8"zs", u8"", u8"x"}, "密码不能为空"},
      {{u8"S", u8"张三", u8"zs", u8"pw", u8"px"}, "两次密码输入不相符合"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const Refusal refused = CreateRefused(c.form, c.text);
    EXPECT_TRUE(refused.still_open);
    ASSERT_FALSE(refused.boxes.empty());
    EXPECT_EQ(refused.boxes.back(), c.text);
    EXPECT_EQ(system_->get_finace_mgr()->Count(), 1);
    EXPECT_FALSE(fs::exists("./acc_data/S"));
    EXPECT_EQ(OpenSet(), "");
  }
  EXPECT_EQ(ui::UiFormLint::Check(kFormId), std::vector<std::string>{});
}

// Regression: a set was written into a folder of that name that held a
// person's files, beside them. The box says the folder is no set; nothing
// is made and the dialog stays for another name.
TEST_F(DlgRegisterTest, AFolderOfThatNameThatIsNoSetIsRefusedWithABoxSayingSo) {
  fs::create_directories("./acc_data/S");
  ASSERT_TRUE(zel_test::WriteTextFile("./acc_data/S/notes.txt", "mine"));
  const Refusal refused = CreateRefused({u8"S", u8"张三", u8"zs", u8"pw", u8"pw"}, "不是账套");
  EXPECT_TRUE(refused.still_open);
  ASSERT_EQ(refused.boxes.size(), 1u);
  EXPECT_NE(refused.boxes[0].find("“./acc_data/S”已经存在，但它不是账套"), std::string::npos) << refused.boxes[0];
  EXPECT_EQ(system_->get_finace_mgr()->Count(), 1);
  EXPECT_EQ(zel_test::FolderNames("./acc_data/S"), std::vector<std::string>{"notes.txt"});
  EXPECT_EQ(OpenSet(), "");
}

// The user name is what the login dialog takes; the user's name is found
// too, and a password of 20 bytes passes whole.
TEST_F(DlgRegisterTest, ARegisteredUserLogsInByUserNameOrByName) {
  const std::u8string password = u8"abcdefghij0123456789";
  EXPECT_EQ(Run([&] {
              Fill({u8"S", u8"张三", u8"zs", password, password});
              ASSERT_TRUE(driver_.Click(kBtnCreate));
            }),
            ui::IDOK);
  EXPECT_EQ(OpenSet(), "S");
  ASSERT_NE(g_curUser, nullptr);
  EXPECT_TRUE(g_curUser->is_bill_book_openned());
  EXPECT_STREQ(g_curUser->get_personal_info()->name, "张三");
  ASSERT_EQ(cfg()->vec_rembered_user.size(), 1u);
  EXPECT_EQ(cfg()->vec_rembered_user[0].login, "zs");
  EXPECT_TRUE(cfg()->vec_rembered_user[0].b_auto_password);
  EXPECT_EQ(cfg()->last_finace, "S");
  EXPECT_EQ(NavRequests(), 0);  // the opener asks for the page
  ASSERT_EQ(finace()->close_finace(), 0);

  for (const std::u8string user : {u8"zs", u8"张三"}) {
    SCOPED_TRACE(std::string(user.begin(), user.end()));
    EXPECT_EQ(LoginWith(u8"S", user, password), ui::IDOK);
    EXPECT_EQ(OpenSet(), "S");
    ASSERT_EQ(finace()->close_finace(), 0);
  }
}

TEST_F(DlgRegisterTest, TheLoginDialogsRegisterRunsItAndEndsAfterIt) {
  bool login_hidden = false;
  driver_.ExpectDialog(kLoginForm, [&](ui::CUiDialog& login) {
    driver_.Flush();
    driver_.ExpectDialog(kFormId, [&](ui::CUiDialog&) {
      login_hidden = !login.IsWindowVisible();
      Fill({u8"S", u8"张三", u8"zs", u8"pw", u8"pw"});
      ASSERT_TRUE(driver_.Click(kBtnCreate));
    });
    ASSERT_TRUE(driver_.Click(kLoginRegister));
  });
  std::unique_ptr<CDlgBase> login(NewDialogById(9));
  EXPECT_EQ(login->DoModal(), ui::IDCANCEL);
  EXPECT_TRUE(login_hidden);
  EXPECT_EQ(NavRequests(), 1);
  EXPECT_EQ(OpenSet(), "S");
}

TEST_F(DlgRegisterTest, FromAnExistingAccountRunsTheLoginAndEndsAfterIt) {
  bool register_hidden = false;
  EXPECT_EQ(Run([&] {
              ui::CUiWindow* self = driver_.Find(kBtnCreate)->GetParent();
              driver_.ExpectDialog(kLoginForm, [&](ui::CUiDialog&) {
                register_hidden = !self->IsWindowVisible();
                ASSERT_TRUE(driver_.TypeText(kLoginSet, u8"A"));
                ASSERT_TRUE(driver_.TypeText(kLoginUser, u8"amy"));
                ASSERT_TRUE(driver_.TypeText(kLoginPassword, u8"pa"));
                ASSERT_TRUE(driver_.Click(kLoginButton));
              });
              ASSERT_TRUE(driver_.Click(kBtnToLogin));
            }),
            ui::IDCANCEL);
  EXPECT_TRUE(register_hidden);
  EXPECT_EQ(NavRequests(), 1);
  EXPECT_EQ(OpenSet(), "A");
}

TEST_F(DlgRegisterTest, ASetWhoseBookDoesNotOpenIsLeftForTheLoginDialog) {
  start_test::DamageNextSetsProjects() = true;
  bool login_shown = false;
  std::vector<std::string> boxes;
  EXPECT_EQ(Run([&] {
              Fill({u8"S", u8"张三", u8"zs", u8"pw", u8"pw"});
              driver_.ExpectMessageBox("project.xml", ui::IDOK);  // the file that stops it, named
              driver_.ExpectMessageBox("文件I/O错误", ui::IDOK);
              driver_.ExpectDialog(kLoginForm, [&](ui::CUiDialog&) {
                login_shown = true;
                boxes = driver_.BoxTexts();
                driver_.KeyClick(kLoginUser, ui::VK_ESCAPE);
              });
              ASSERT_TRUE(driver_.Click(kBtnCreate));
            }),
            ui::IDCANCEL);
  EXPECT_TRUE(login_shown);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("./acc_data/S/project.xml"), std::string::npos) << boxes[0];
  EXPECT_EQ(boxes[1], "文件I/O错误");
  EXPECT_EQ(OpenSet(), "");
  EXPECT_NE(system_->get_finace_mgr()->Find("S"), nullptr);  // the set stays
  EXPECT_TRUE(cfg()->vec_rembered_user.empty());
  EXPECT_EQ(NavRequests(), 0);
}

}  // namespace
