// Which user a login finds (the login name first, then the name) and the
// login by a remembered login's stored hash.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "biz_fa_src/admin/login_password.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "tables/master/tb_user.h"

namespace {

template <size_t N>
void Put(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

// Set "S" holds user 1 (login "admin", name "张三", password "pw") and a
// user named "admin" whose login name is "boss" (password "pw2").
class UserLoginLookupTest : public zel_test::UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    CTBUser users(env_.root(), nullptr);
    ASSERT_TRUE(users.Open("./acc_data/S/user.xml"));
    TB_User boss = *users.FindById(1);
    boss.id = 0;
    Put(boss.name, "admin");
    Put(boss.login_name, "boss");
    Put(boss.password, HashLoginPassword("S", "boss", "pw2").c_str());
    boss.entity_flag = 0;
    ASSERT_EQ(users.Add(&boss), 0);
  }

  // The login name of the user logged in, or "" after a refusal.
  std::string LoggedInAs(int32_t result) {
    if (result != 0) return "";
    std::string login = user_->get_personal_info()->login_name;
    EXPECT_EQ(user_->log_out(), 0);
    return login;
  }
};

TEST_F(UserLoginLookupTest, TheLoginNameWinsThenTheNameIsTried) {
  const struct {
    const char* typed;
    const char* password;
    int32_t result;
    const char* user;
  } kCases[] = {
      {"张三", "pw", 0, "admin"},   // no login name matches: the name does
      {"admin", "pw", 0, "admin"},  // a login name wins over another user's name
      {"admin", "pw2", 2, ""},      // so the named user's password is wrong here
      {"boss", "pw2", 0, "boss"},   //
      {"nobody", "pw", 2, ""},      // unknown text
      {"张三", "wrong", 2, ""},     //
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    const int32_t result = user_->login("S", c.typed, c.password);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(LoggedInAs(result), c.user);
  }
}

TEST_F(UserLoginLookupTest, ARememberedHashLogsInOnlyWhenItIsTheStoredOne) {
  const std::string stored = HashLoginPassword("S", "admin", "pw");
  const struct {
    const char* typed;
    std::string hash;
    int32_t result;
  } kCases[] = {
      {"admin", stored, 0},
      {"张三", stored, 0},                                   // found by the name, same salt
      {"admin", HashLoginPassword("S", "admin", "pw0"), 2},  // another password's hash
      {"boss", stored, 2},                                   // another user's salt
      {"admin", "pw", 2},                                    // a clear password is no hash
      {"admin", "", 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.hash);
    const int32_t result = user_->login_by_hash("S", c.typed, c.hash.c_str());
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(LoggedInAs(result), c.result == 0 ? "admin" : "");
  }
}

}  // namespace
