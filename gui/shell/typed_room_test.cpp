// What is typed is what is kept: every field whose text goes into a fixed
// field (a name, a login name, a password) stops taking keys at that
// field's width; and what the users page keeps logs in through the login
// dialog as the user typed it. The users page once cut a password to 15
// bytes and kept a login name of 31 while the login took 30, so such a
// user never logged in.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/text/fixed_field.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/dialog_factory.h"
#include "gui/kit/dlg_base.h"
#include "gui/kit/gui_resources.h"
#include "gui/shell/dialog_table.h"
#include "gui/start/testing/start_fixture.h"
#include "ui/dialogs/ui_dialog.h"
#include "ui/windows/ui_window.h"

namespace {

// What the user types: 40 characters (80 bytes) and 70 letters, more than
// any of the fields takes; the same texts as the program holds them (GBK).
struct Typed {
  const char8_t* keys;
  const char* gbk;
};
constexpr Typed kTexts[] = {
    {u8"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十",
     "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"},
    {u8"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqr",
     "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqr"},
};

class TypedRoomTest : public start_test::StartTest {
 protected:
  void SetUp() override {
    StartTest::SetUp();
    InitGuiResources();
    RegisterClientDialogs();
    MakeSet("S", "admin", "pw", "张三");
    ASSERT_EQ(finace()->open_finace("S"), 0);
    ASSERT_EQ(g_curUser->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(g_curUser->open_bill_book("日常账本"), 0);
    ASSERT_TRUE(parent_.Create(nullptr, 0, "", ui::UiRect{0, 0, 800, 600}, ui::WS_VISIBLE));
  }
  void TearDown() override {
    parent_.DestroyWindow();
    StartTest::TearDown();
  }

  // Types both texts into `field` in turn (emptied before each) and
  // answers what it then holds, in a page made under the parent or, for a
  // pop-up, in its modal run.
  std::vector<std::string> TypeInto(int dlg_id, int form_id, int field) {
    std::vector<std::string> held;
    const auto type = [&] {
      for (const Typed& text : kTexts) {
        driver_.Find(field)->SetWindowText("");
        EXPECT_TRUE(driver_.TypeText(field, text.keys));
        held.push_back(driver_.Text(field));
      }
    };
    std::unique_ptr<CDlgBase> dialog;
    if (form_id == 0) {
      dialog.reset(CreateDialogById(dlg_id, &parent_));
      driver_.SetTarget(dialog.get());
      type();
      return held;
    }
    dialog.reset(NewDialogById(dlg_id));
    driver_.ExpectDialog(form_id, [&](ui::CUiDialog& running) {
      type();
      running.EndDialog(ui::IDCANCEL);
    });
    dialog->DoModal();
    return held;
  }

  ui::CUiWindow parent_;
};

TEST_F(TypedRoomTest, EveryNameAndPasswordFieldStopsAtItsFieldsWidth) {
  struct Field {
    const char* what;
    int dlg_id;
    int form_id;  // 0 for a page
    int field;
    size_t room;  // bytes
  };
  const Field fields[] = {
      {"login: set", 9, 132, 1045, 31},
      {"login: login name", 9, 132, 1000, 30},
      {"login: password", 9, 132, 1001, 30},
      {"register: set", 34, 130, 1045, 31},
      {"register: user's name", 34, 130, 1004, 14},
      {"register: login name", 34, 130, 1000, 30},
      {"register: password", 34, 130, 1001, 30},
      {"register: confirmation", 34, 130, 1003, 30},
      {"users: login name", 17, 0, 1000, 30},
      {"users: password", 17, 0, 1001, 30},
      {"users: confirmation", 17, 0, 1003, 30},
      {"users: name", 17, 0, 1004, 15},
      {"roles: name", 18, 0, 1004, 31},
      {"data profiles: name", 15, 0, 1004, 31},
      {"persons: name", 11, 0, 1004, 14},
      {"accounts: name", 10, 0, 1004, 30},
      {"categories: name", 13, 0, 1004, 30},
      {"projects: name", 16, 0, 1004, 30},
      {"new bill book: name", 54, 516, 1004, 30},
      {"first bill book: name", 5, 145, 1004, 30},
      {"account type: name", 57, 519, 1004, 15},  // what an account keeps of its type
      {"template: name", 29, 502, 1037, 31},
      {"rule: name", 27, 506, 1224, 31},
      {"network login: name", 61, 521, 1000, 62},
      {"network login: password", 61, 521, 1001, 62},
      {"network register: name", 60, 522, 1280, 31},
      {"network register: password", 60, 522, 1001, 31},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.what);
    const std::vector<std::string> held = TypeInto(f.dlg_id, f.form_id, f.field);
    ASSERT_EQ(held.size(), std::size(kTexts));
    for (size_t i = 0; i < held.size(); ++i) EXPECT_EQ(held[i], base::CutGbk(kTexts[i].gbk, f.room));
  }
}

// Each login name and password the users page takes logs in through the
// login dialog typed the same way: both stop taking keys at the same room.
TEST_F(TypedRoomTest, WhatTheUsersPageKeepsLogsInAsTyped) {
  struct Login {
    const char8_t* login;
    const char8_t* password;
  };
  const Login logins[] = {
      {kTexts[1].keys, kTexts[0].keys},
      {u8"王五六七八九十一二三四五六七八九十", u8"密码abcdefghijklmnopqrstuvwxyz0123456789"},
      // An odd byte at the end: the room's last byte takes no character.
      {u8"x中文中文中文中文中文中文中文中文", u8"p中文中文中文中文中文中文中文中文"},
  };
  int n = 0;
  for (const Login& login : logins) {
    SCOPED_TRACE(n);
    std::unique_ptr<CDlgBase> users(CreateDialogById(17, &parent_));
    driver_.SetTarget(users.get());
    ASSERT_TRUE(driver_.TypeText(1000, login.login));
    ASSERT_TRUE(driver_.TypeText(1001, login.password));
    ASSERT_TRUE(driver_.TypeText(1003, login.password));
    users->GetDlgItem(1004)->SetWindowText(("user" + std::to_string(n++)).c_str());
    users->GetDlgItem(1108)->SetWindowText("管理员");
    users->GetDlgItem(1109)->SetWindowText("全部权限");
    ASSERT_TRUE(driver_.Click(1016));
    ASSERT_EQ(driver_.BoxTexts(), std::vector<std::string>{});
    users.reset();
    ASSERT_EQ(g_curUser->close_bill_book(), 0);
    ASSERT_EQ(g_curUser->log_out(), 0);
    ASSERT_EQ(finace()->close_finace(), 0);

    std::unique_ptr<CDlgBase> dialog(NewDialogById(9));
    driver_.ExpectDialog(132, [&](ui::CUiDialog&) {
      driver_.Find(1045)->SetWindowText("S");
      driver_.Find(1000)->SetWindowText("");
      EXPECT_TRUE(driver_.TypeText(1000, login.login));
      EXPECT_TRUE(driver_.TypeText(1001, login.password));
      EXPECT_TRUE(driver_.Click(1013));
    });
    ASSERT_EQ(dialog->DoModal(), ui::IDOK) << testing::PrintToString(driver_.BoxTexts());
    ASSERT_NE(g_curUser, nullptr);
    EXPECT_TRUE(g_curUser->is_login());
  }
}

}  // namespace
