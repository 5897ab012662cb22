// The network-account prompts against the loopback server: what the
// registration sends and stores, what a server error shows and returns,
// the switch from one prompt to the other, and what OK and Cancel give.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/network/net_account_ui.h"
#include "gui/network/testing/net_account_fixture.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/windows/ui_keys.h"

namespace {

using net_account_test::kRegister;
using net_account_test::NetAccountTest;

constexpr int kLoginForm = 521;
constexpr int kRegisterForm = 522;
constexpr int kLoginName = 1000;
constexpr int kLoginPassword = 1001;
constexpr int kLoginSave = 1067;
constexpr int kLoginToRegister = 1010;
constexpr int kRegName = 1280;
// Control numbers count only within their own form: 1001 is the password field in both.
constexpr int kRegPassword = 1001;
constexpr int kRegConfirm = 1002;
constexpr int kRegAutoLogin = 1277;
constexpr int kRegToLogin = 1013;

// The fill helpers act on the dialog that is open at the moment, so they are called from inside an
// ExpectDialog callback, while the prompt under test waits in its modal dialog.
class NetAccountPromptsTest : public NetAccountTest {
 protected:
  // Fills the registration prompt and presses 注册.
  void FillRegistration(const std::u8string& name, const std::u8string& password, const std::u8string& confirm,
                        bool auto_login) {
    EXPECT_TRUE(driver_.TypeText(kRegName, name));
    EXPECT_TRUE(driver_.TypeText(kRegPassword, password));
    EXPECT_TRUE(driver_.TypeText(kRegConfirm, confirm));
    // A click toggles the box, so this relies on the dialog opening with it unticked.
    if (auto_login) {
      EXPECT_TRUE(driver_.Click(kRegAutoLogin));
    }
    EXPECT_TRUE(driver_.Click(ui::IDOK));
  }
  // Ends with OK like FillRegistration. Whether the dialog then closes depends on the texts, so a
  // test that expects a refusal has to close it itself.
  void FillLogin(const std::u8string& name, const std::u8string& password, bool save) {
    EXPECT_TRUE(driver_.TypeText(kLoginName, name));
    EXPECT_TRUE(driver_.TypeText(kLoginPassword, password));
    if (save) {
      EXPECT_TRUE(driver_.Click(kLoginSave));
    }
    EXPECT_TRUE(driver_.Click(ui::IDOK));
  }
  // The server's registrations.
  std::vector<NetUserRegister> Registrations() const { return server_.Requests<NetUserRegister>(kRegister); }

  CNetAccountUi account_;
};

TEST_F(NetAccountPromptsTest, DifferingPasswordsAreSaidAndNothingIsSent) {
  driver_.ExpectDialog(kRegisterForm, [&](ui::CUiDialog& dialog) {
    FillRegistration(u8"zhang", u8"abc1", u8"abc2", false);
    EXPECT_TRUE(dialog.IsWindowVisible());  // it stays
    // The refused OK leaves the dialog open, and RegisterPrompt returns only once it closes, so
    // Esc ends it and gives the result 1.
    EXPECT_TRUE(driver_.KeyClick(kRegName, ui::VK_ESCAPE));
  });
  // Box and dialog are both announced before the prompt starts, because RegisterPrompt does not
  // return until they are gone.
  driver_.ExpectMessageBox("两次输入的密码不一致", ui::IDOK);
  EXPECT_EQ(account_.RegisterPrompt(), 1);
  EXPECT_EQ(Received(kRegister), 0u);
  EXPECT_FALSE(net_->has_net_usre());
}

TEST_F(NetAccountPromptsTest, ARegistrationSendsTheCompanyAndStoresTheLogin) {
  // A default reply has error code 0, which the prompt takes as success and stores the login.
  server_.Answer(kRegister, NetUserRegResp());
  driver_.ExpectDialog(kRegisterForm,
                       [&](ui::CUiDialog&) { FillRegistration(u8"zhang", u8"秘密pw", u8"秘密pw", true); });
  EXPECT_EQ(account_.RegisterPrompt(), 0);

  const std::vector<NetUserRegister> sent = Registrations();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_STREQ(sent[0].pc_unique_id, "pc_unique_id");
  EXPECT_STREQ(sent[0].login, "zhang");
  EXPECT_STREQ(sent[0].password, "秘密pw");  // the server expects it as typed
  EXPECT_STREQ(sent[0].company, "我的公司");
  // The company's name fills two fields of the request, company and name.
  EXPECT_STREQ(sent[0].name, "我的公司");
  EXPECT_STREQ(sent[0].province, "浙江");
  EXPECT_STREQ(sent[0].city, "杭州");
  EXPECT_STREQ(sent[0].email, "me@example.org");
  EXPECT_STREQ(sent[0].phone, "0571-1234");
  EXPECT_STREQ(sent[0].comment, "备注");
  ASSERT_TRUE(net_->has_net_usre());
  EXPECT_EQ(net_->get_net_cfg()->net_user_login, "zhang");
  EXPECT_NE(net_->get_net_cfg()->net_user_pw, "秘密pw");  // stored scrambled
  EXPECT_TRUE(net_->get_net_cfg()->b_auto_login);
}

TEST_F(NetAccountPromptsTest, AServerErrorShowsItsTextAndIsReturned) {
  NetUserRegResp refused;
  refused.err_code = 7;
  server_.Answer(kRegister, refused);
  // The expected text is looked up rather than written out, so the test follows the system's own
  // list. It must not be empty, or the box check would prove little.
  const std::string text = system_->get_err_description(7);
  ASSERT_FALSE(text.empty());
  driver_.ExpectDialog(kRegisterForm, [&](ui::CUiDialog&) { FillRegistration(u8"zhang", u8"pw", u8"pw", false); });
  driver_.ExpectMessageBox(text, ui::IDOK);
  EXPECT_EQ(account_.RegisterPrompt(), 7);
  EXPECT_EQ(Received(kRegister), 1u);
  // The login is stored only after the server's code 0, so code 7 leaves no account behind.
  EXPECT_FALSE(net_->has_net_usre());
}

// The prompt switched to runs while the first one is hidden; the first one
// then answers 1, whatever the second did.
TEST_F(NetAccountPromptsTest, EachPromptSwitchesToTheOther) {
  server_.Answer(kRegister, NetUserRegResp());
  bool outer_hidden = false;
  driver_.ExpectDialog(kLoginForm, [&](ui::CUiDialog& login) {
    // The second dialog is announced from inside the first one's callback, before the click that
    // opens it. Its own callback is the moment to see whether the first is hidden.
    driver_.ExpectDialog(kRegisterForm, [&](ui::CUiDialog&) {
      outer_hidden = !login.IsWindowVisible();
      FillRegistration(u8"li", u8"pw1", u8"pw1", false);
    });
    EXPECT_TRUE(driver_.Click(kLoginToRegister));
  });
  EXPECT_EQ(account_.LoginPrompt(), 1);
  EXPECT_TRUE(outer_hidden);
  // The inner prompt only collected the input; the request went out once, from the outer prompt,
  // after its dialog had ended.
  ASSERT_EQ(Registrations().size(), 1u);
  EXPECT_STREQ(Registrations()[0].login, "li");
  EXPECT_EQ(net_->get_net_cfg()->net_user_login, "li");

  driver_.ExpectDialog(kRegisterForm, [&](ui::CUiDialog& registration) {
    driver_.ExpectDialog(kLoginForm, [&](ui::CUiDialog&) {
      outer_hidden = !registration.IsWindowVisible();
      FillLogin(u8"wang", u8"pw2", true);
    });
    EXPECT_TRUE(driver_.Click(kRegToLogin));
  });
  // Reset because the first half left it true; otherwise the check below would pass even if the
  // registration dialog stayed visible.
  outer_hidden = false;
  EXPECT_EQ(account_.RegisterPrompt(), 1);
  EXPECT_TRUE(outer_hidden);
  EXPECT_EQ(Registrations().size(), 1u);  // a login sends nothing
  EXPECT_EQ(net_->get_net_cfg()->net_user_login, "wang");
  EXPECT_TRUE(net_->get_net_cfg()->b_auto_login);
}

TEST_F(NetAccountPromptsTest, OkAndCancelOfBothPrompts) {
  server_.Answer(kRegister, NetUserRegResp());
  // The order of the rows matters, as the stored login carries over from one to the next. The
  // cancelled rows come first because they expect no account at all; afterwards "zhao" replaces
  // "wang".
  const struct Case {
    const char* what;
    int form;
    bool ok;
    int32_t result;
    const char* stored;  // the login stored after it; null: none
  } kCases[] = {
      {"login cancelled", kLoginForm, false, 1, nullptr},
      {"registration cancelled", kRegisterForm, false, 1, nullptr},
      {"login", kLoginForm, true, 0, "wang"},
      {"registration", kRegisterForm, true, 0, "zhao"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    driver_.ExpectDialog(c.form, [&](ui::CUiDialog&) {
      if (!c.ok) {
        EXPECT_TRUE(driver_.CloseBox());
      } else if (c.form == kLoginForm) {
        FillLogin(u8"wang", u8"pw", false);
      } else {
        FillRegistration(u8"zhao", u8"pw", u8"pw", false);
      }
    });
    EXPECT_EQ(c.form == kLoginForm ? account_.LoginPrompt() : account_.RegisterPrompt(), c.result);
    if (c.stored != nullptr) {
      EXPECT_EQ(net_->get_net_cfg()->net_user_login, c.stored);
      EXPECT_FALSE(net_->get_net_cfg()->b_auto_login);
    } else {
      EXPECT_FALSE(net_->has_net_usre());
    }
  }
  // Of the four rows only the last sends a request: two are cancelled, and a login is just stored.
  EXPECT_EQ(Registrations().size(), 1u);
}

// Regression: the registration cut a password to 30 bytes and the login to
// 62, so one typed password registered one credential and logged in with
// another. A text now goes whole into its field (31 bytes in the
// registration request, 62 in the login) or is refused with a word.
TEST_F(NetAccountPromptsTest, TypedTextsAreKeptWholeOrRefusedNeverCut) {
  server_.Answer(kRegister, NetUserRegResp());
  // 31 bytes is the longest text the registration takes, so name and password must both arrive
  // complete, last byte included.
  const std::u8string fits(31, u8'p');
  driver_.ExpectDialog(kRegisterForm, [&](ui::CUiDialog&) { FillRegistration(fits, fits, fits, false); });
  EXPECT_EQ(account_.RegisterPrompt(), 0);
  ASSERT_EQ(Registrations().size(), 1u);
  EXPECT_EQ(std::string(Registrations()[0].login), std::string(31, 'p'));
  EXPECT_EQ(std::string(Registrations()[0].password), std::string(31, 'p'));

  // Each row breaks one limit only: a password of 32 bytes with a short name, then a name of 40
  // bytes with a short password. The confirmation repeats the password, so the box about differing
  // passwords cannot come up instead.
  const struct {
    const char* word;
    std::u8string name, password;
  } registrations[] = {
      {"密码不能超过31个字符", u8"zhang", std::u8string(32, u8'p')},
      {"用户名不能超过31个字符", std::u8string(40, u8'n'), u8"pw"},
  };
  for (const auto& c : registrations) {
    SCOPED_TRACE(c.word);
    driver_.ExpectDialog(kRegisterForm, [&](ui::CUiDialog& dialog) {
      // Typing stops at the fields' width; a longer text put in as the
      // program puts text is refused whole.
      for (const auto& [id, text] :
           {std::pair{kRegName, c.name}, std::pair{kRegPassword, c.password}, std::pair{kRegConfirm, c.password}})
        dialog.GetDlgItem(id)->SetWindowText(std::string(text.begin(), text.end()).c_str());
      EXPECT_TRUE(driver_.Click(ui::IDOK));
      EXPECT_TRUE(dialog.IsWindowVisible());  // it stays
      EXPECT_TRUE(driver_.KeyClick(kRegName, ui::VK_ESCAPE));
    });
    driver_.ExpectMessageBox(c.word, ui::IDOK);
    EXPECT_EQ(account_.RegisterPrompt(), 1);
  }
  // Still the one request of the 31-byte registration; neither refused text reached the server.
  EXPECT_EQ(Registrations().size(), 1u);

  const std::u8string longest(62, u8'x');
  // Runs the dialog directly instead of LoginPrompt, because GetLoginInfo shows the very bytes it
  // kept. The first null leaves it without a prompt to switch to.
  CDlgPopNetLogin login(nullptr, nullptr);
  driver_.ExpectDialog(kLoginForm, [&](ui::CUiDialog&) { FillLogin(longest, longest, true); });
  ASSERT_EQ(login.DoModal(), ui::IDOK);
  EXPECT_EQ(std::string(login.GetLoginInfo().login), std::string(62, 'x'));
  EXPECT_EQ(std::string(login.GetLoginInfo().password), std::string(62, 'x'));
  EXPECT_TRUE(login.GetLoginInfo().save);

  CDlgPopNetLogin refused(nullptr, nullptr);
  driver_.ExpectDialog(kLoginForm, [&](ui::CUiDialog& dialog) {
    // The 63 bytes are put in by the program, since typing stops at the field's width. FillLogin
    // then types an empty password, which leaves them in place for OK to refuse.
    dialog.GetDlgItem(kLoginPassword)->SetWindowText(std::string(63, 'x').c_str());
    FillLogin(u8"wang", u8"", false);
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_TRUE(driver_.KeyClick(kLoginName, ui::VK_ESCAPE));
  });
  driver_.ExpectMessageBox("密码不能超过62个字符", ui::IDOK);
  EXPECT_EQ(refused.DoModal(), ui::IDCANCEL);
  // The refused password is not kept in part either: the record stays empty instead of holding the
  // first 62 bytes.
  EXPECT_STREQ(refused.GetLoginInfo().password, "");
}

TEST_F(NetAccountPromptsTest, WithoutANetworkUserThePromptsShowNothing) {
  ASSERT_EQ(user_->log_out(), 0);
  ASSERT_EQ(user_->get_net_user(), nullptr);
  // No dialog is announced here: both prompts answer 1, the same as for a cancel, before they open
  // one.
  EXPECT_EQ(account_.LoginPrompt(), 1);
  EXPECT_EQ(account_.RegisterPrompt(), 1);
  EXPECT_TRUE(driver_.BoxTexts().empty());
}

TEST_F(NetAccountPromptsTest, TheFormsPassTheLint) {
  for (int form : {kLoginForm, kRegisterForm}) {
    EXPECT_EQ(ui::UiFormLint::Check(form), std::vector<std::string>{}) << form;
  }
}

}  // namespace
