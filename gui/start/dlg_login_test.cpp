// The login dialog against real sets: what it fills in from the remembered
// logins, logging in by a typed password or by a remembered hash, the
// refusals that keep it open, and Enter and Esc.

#include "gui/start/dlg_login.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "biz_fa_src/admin/login_password.h"
#include "gui/start/testing/start_fixture.h"
#include "tools/testing/test_support.h"
#include "ui/controls/ui_edit.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/windows/ui_keys.h"

namespace {

constexpr int kFormId = 132;
constexpr int kComboFinace = 1045;
constexpr int kEditUser = 1000;
constexpr int kEditPassword = 1001;
constexpr int kCheckRemember = 1067;
constexpr int kBtnLogin = 1013;

// What a refused name or password is told: the same for both, so the box
// never tells which login names a set has.
const std::string kWrongLogin =
    "用户名或密码不对，没有登录：请检查用户名和密码（密码区分大小写，请留意大写锁定和输入法），"
    "并确认选择的账务是对的。";

// What the dialog shows when it opens.
struct Shown {
  int set = -2;
  std::string user, password, hint;
  int checked = -1;
};

class DlgLoginTest : public start_test::StartTest {
 protected:
  void SetUp() override {
    StartTest::SetUp();
    AddDlgLogin();
    ASSERT_TRUE(system_->save_cfg());
    MakeSet("A", "amy", "pa", "艾米");
    MakeSet("B", "bob", "pb", "鲍勃");
  }

  Shown Read() {
    Shown shown;
    shown.set = driver_.CurSel(kComboFinace);
    shown.user = driver_.Text(kEditUser);
    shown.password = driver_.Text(kEditPassword);
    shown.hint = static_cast<ui::CUiEdit*>(driver_.Find(kEditPassword))->GetCueBanner();
    shown.checked = driver_.Check(kCheckRemember);
    return shown;
  }

  // Runs the dialog; `drive` acts on it while it is shown. Its result.
  int Run(const std::function<void()>& drive) {
    driver_.ExpectDialog(kFormId, [&](ui::CUiDialog&) {
      driver_.Flush();
      drive();
    });
    CDlgLogin dialog(nullptr);
    return dialog.DoModal();
  }
  Shown RunAndRead() {
    Shown shown;
    EXPECT_EQ(Run([&] {
                shown = Read();
                driver_.KeyClick(kEditUser, ui::VK_ESCAPE);
              }),
              ui::IDCANCEL);
    return shown;
  }

  // Fills the form as the user would and clicks 登录.
  void TypeAndLogin(const std::u8string& set, const std::u8string& user, const std::u8string& password) {
    ASSERT_TRUE(driver_.TypeText(kComboFinace, set));
    ASSERT_TRUE(driver_.TypeText(kEditUser, user));
    ASSERT_TRUE(driver_.TypeText(kEditPassword, password));
    ASSERT_TRUE(driver_.Click(kBtnLogin));
  }

  ZelSystemCfg* mutable_cfg() { return g_sysContext->sys_cfg; }
};

TEST_F(DlgLoginTest, OpeningFillsInTheRememberedLoginOfTheLastSet) {
  const struct {
    const char* name;
    const char* last;
    bool auto_password;
    Shown shown;
  } kCases[] = {
      {"no set used before", "", false, {-1, "", "", "", 1}},
      {"a login without its password", "B", false, {1, "bob", "", "", 0}},
      {"a login with its password kept", "B", true, {1, "bob", "", "已保存", 1}},
      {"a last set without a login", "A", false, {-1, "", "", "", 0}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    mutable_cfg()->vec_rembered_user.clear();
    if (c.last[0] == 'B') {
      ASSERT_EQ(system_->rember_user("B", "bob", "pb", c.auto_password), 0);
    }
    mutable_cfg()->last_finace = c.last;
    const Shown shown = RunAndRead();
    EXPECT_EQ(shown.set, c.shown.set);
    EXPECT_EQ(shown.user, c.shown.user);
    EXPECT_EQ(shown.password, "");  // a password is never shown
    EXPECT_EQ(shown.hint, c.shown.hint);
    EXPECT_EQ(shown.checked, c.shown.checked);
  }
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{});
  EXPECT_EQ(ui::UiFormLint::Check(kFormId), std::vector<std::string>{});
}

// Regression: the remembered login of a set no longer listed (its folder
// removed) chose the first set whose name begins with its name, letters
// without case: set "A" for the login of set "a", shown as if it were
// that set's. No set is chosen for it.
TEST_F(DlgLoginTest, TheLoginOfASetNoLongerListedChoosesNoOtherSet) {
  ASSERT_EQ(system_->rember_user("a", "ann", "px", false), 0);
  mutable_cfg()->last_finace = "a";
  const Shown shown = RunAndRead();
  EXPECT_EQ(shown.set, -1);
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{});
}

TEST_F(DlgLoginTest, ChoosingAnotherSetAppliesItsRememberedLogin) {
  ASSERT_EQ(system_->rember_user("A", "amy", "pa", true), 0);
  ASSERT_EQ(system_->rember_user("B", "bob", "pb", false), 0);
  Shown on_a, on_b;
  std::vector<std::string> sets;
  Run([&] {
    sets = driver_.Items(kComboFinace);
    on_b = Read();
    ASSERT_TRUE(driver_.ChooseItem(kComboFinace, 0));
    on_a = Read();
    driver_.KeyClick(kEditUser, ui::VK_ESCAPE);
  });
  EXPECT_EQ(sets, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(on_b.user, "bob");
  EXPECT_EQ(on_b.checked, 0);
  EXPECT_EQ(on_a.set, 0);
  EXPECT_EQ(on_a.user, "amy");
  EXPECT_EQ(on_a.hint, "已保存");
  EXPECT_EQ(on_a.checked, 1);
}

TEST_F(DlgLoginTest, ATypedPasswordEntersTheSetAndIsRememberedAsItsHash) {
  EXPECT_EQ(Run([&] { TypeAndLogin(u8"A", u8"amy", u8"pa"); }), ui::IDOK);
  EXPECT_EQ(OpenSet(), "A");
  ASSERT_NE(g_curUser, nullptr);
  EXPECT_TRUE(g_curUser->is_bill_book_openned());
  EXPECT_STREQ(g_curUser->get_openned_bill_book()->name, "日常账本");
  EXPECT_EQ(NavRequests(), 0);  // the opener asks for the page
  ASSERT_EQ(cfg()->vec_rembered_user.size(), 1u);
  const RemberedUser& remembered = cfg()->vec_rembered_user[0];
  EXPECT_EQ(remembered.login, "amy");
  EXPECT_EQ(remembered.password, HashLoginPassword("A", "amy", "pa"));
  EXPECT_TRUE(remembered.b_auto_password);  // the box starts checked
  EXPECT_EQ(cfg()->last_finace, "A");
  EXPECT_EQ(zel_test::ReadTextFile("./system/zel_sys_cfg.xml").find("\"pa\""), std::string::npos);
}

// The user's name logs in too; the login is remembered under the login
// name, which salts the hash.
TEST_F(DlgLoginTest, TheUsersNameLogsInAndTheLoginNameIsRemembered) {
  EXPECT_EQ(Run([&] { TypeAndLogin(u8"A", u8"艾米", u8"pa"); }), ui::IDOK);
  EXPECT_EQ(OpenSet(), "A");
  ASSERT_EQ(cfg()->vec_rembered_user.size(), 1u);
  EXPECT_EQ(cfg()->vec_rembered_user[0].login, "amy");
}

// Regression: a wrong or empty password answered "错误的账号", the text of
// a wrong name, which sent the person to look at the name. The box now
// says the name or the password is wrong and what to check, alike for
// both.
TEST_F(DlgLoginTest, RefusalsShowTheirTextAndKeepTheDialogOpen) {
  const struct {
    const char* name;
    std::u8string set, user, password;
    std::string text;
  } kCases[] = {
      {"unknown set", u8"C", u8"amy", u8"pa", "错误的参数"},
      {"wrong password", u8"A", u8"amy", u8"pb", kWrongLogin},
      {"empty password", u8"A", u8"amy", u8"", kWrongLogin},
      {"password of another case", u8"A", u8"amy", u8"PA", kWrongLogin},
      {"another set's user", u8"A", u8"bob", u8"pb", kWrongLogin},
      {"no such name", u8"A", u8"zoe", u8"pa", kWrongLogin},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> boxes;
    bool still_open = false;
    EXPECT_EQ(Run([&] {
                driver_.ExpectMessageBox(c.text, ui::IDOK);
                TypeAndLogin(c.set, c.user, c.password);
                boxes = driver_.BoxTexts();
                still_open = driver_.Find(kBtnLogin) != nullptr;
                driver_.KeyClick(kEditUser, ui::VK_ESCAPE);
              }),
              ui::IDCANCEL);
    EXPECT_TRUE(still_open);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), c.text);
    EXPECT_EQ(OpenSet(), "");  // the set is closed again
  }
  EXPECT_TRUE(cfg()->vec_rembered_user.empty());
}

TEST_F(DlgLoginTest, EnterDoesNotLogIn) {
  EXPECT_EQ(Run([&] {
              ASSERT_TRUE(driver_.TypeText(kComboFinace, u8"A"));
              ASSERT_TRUE(driver_.TypeText(kEditUser, u8"amy"));
              ASSERT_TRUE(driver_.TypeText(kEditPassword, u8"pa"));
              driver_.KeyClick(kEditPassword, ui::VK_RETURN);
              EXPECT_NE(driver_.Find(kBtnLogin), nullptr);
              driver_.KeyClick(kEditPassword, ui::VK_ESCAPE);
            }),
            ui::IDCANCEL);
  EXPECT_EQ(OpenSet(), "");
}

TEST_F(DlgLoginTest, AKeptPasswordLogsInByItsHashUntilAPasswordIsTyped) {
  ASSERT_EQ(system_->rember_user("A", "amy", "pa", true), 0);
  mutable_cfg()->last_finace = "A";
  EXPECT_EQ(Run([&] { ASSERT_TRUE(driver_.Click(kBtnLogin)); }), ui::IDOK);
  EXPECT_EQ(OpenSet(), "A");
  ASSERT_EQ(finace()->close_finace(), 0);
  ASSERT_EQ(cfg()->vec_rembered_user.size(), 1u);
  EXPECT_EQ(cfg()->vec_rembered_user[0].password, HashLoginPassword("A", "amy", "pa"));

  // Typing drops the kept hash: a wrong password is refused.
  std::string hint = "?";
  EXPECT_EQ(Run([&] {
              driver_.ExpectMessageBox(kWrongLogin, ui::IDOK);
              ASSERT_TRUE(driver_.TypeText(kEditPassword, u8"x"));
              hint = static_cast<ui::CUiEdit*>(driver_.Find(kEditPassword))->GetCueBanner();
              ASSERT_TRUE(driver_.Click(kBtnLogin));
              driver_.KeyClick(kEditUser, ui::VK_ESCAPE);
            }),
            ui::IDCANCEL);
  EXPECT_EQ(hint, "");
  EXPECT_EQ(OpenSet(), "");

  // The kept hash is used only for the set and user it belongs to.
  EXPECT_EQ(Run([&] {
              driver_.ExpectMessageBox(kWrongLogin, ui::IDOK);
              ASSERT_TRUE(driver_.TypeText(kEditUser, u8"2"));
              ASSERT_TRUE(driver_.Click(kBtnLogin));
              driver_.KeyClick(kEditUser, ui::VK_ESCAPE);
            }),
            ui::IDCANCEL);
  EXPECT_EQ(OpenSet(), "");
}

// Regression: with the hint 已保存 and "保存用户名，密码" cleared, 登录
// answered "错误的账号": the saved password was not used. It is used for
// this login and then forgotten, as the cleared box asks.
TEST_F(DlgLoginTest, AKeptPasswordLogsInWithTheBoxClearedAndIsThenForgotten) {
  ASSERT_EQ(system_->rember_user("A", "amy", "pa", true), 0);
  mutable_cfg()->last_finace = "A";
  std::string hint;
  EXPECT_EQ(Run([&] {
              hint = Read().hint;
              ASSERT_TRUE(driver_.Click(kCheckRemember));
              ASSERT_TRUE(driver_.Click(kBtnLogin));
            }),
            ui::IDOK);
  EXPECT_EQ(hint, "已保存");
  EXPECT_EQ(driver_.BoxTexts(), std::vector<std::string>{});
  EXPECT_EQ(OpenSet(), "A");
  ASSERT_EQ(finace()->close_finace(), 0);
  ASSERT_EQ(cfg()->vec_rembered_user.size(), 1u);
  EXPECT_FALSE(cfg()->vec_rembered_user[0].b_auto_password);
  EXPECT_EQ(cfg()->vec_rembered_user[0].password, "");
  EXPECT_EQ(zel_test::ReadTextFile("./system/zel_sys_cfg.xml").find(HashLoginPassword("A", "amy", "pa")),
            std::string::npos);
  // The next opening offers the user name only.
  const Shown shown = RunAndRead();
  EXPECT_EQ(shown.user, "amy");
  EXPECT_EQ(shown.hint, "");
  EXPECT_EQ(shown.checked, 0);
}

}  // namespace
