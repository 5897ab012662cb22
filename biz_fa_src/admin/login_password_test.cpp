// The stored form of local login passwords.

#include "biz_fa_src/admin/login_password.h"

#include <gtest/gtest.h>

#include "biz_fa_src/net_user/net_scramble.h"

namespace {

// The 15 characters are the $ and 14 of Base64. Hashing the same input twice must give the same
// text, since the salt is derived and not random; each unequal case changes just one of set, login
// and password.
TEST(LoginPassword, TheHashFitsTheFieldAndDependsOnSetLoginAndPassword) {
  const std::string hash = HashLoginPassword("S", "admin", "abcdefghijkl");
  ASSERT_EQ(hash.size(), 15u);
  EXPECT_EQ(hash[0], '$');
  EXPECT_TRUE(IsLoginPasswordHash(hash.c_str()));
  EXPECT_EQ(HashLoginPassword("S", "admin", "abcdefghijkl"), hash);
  EXPECT_NE(HashLoginPassword("T", "admin", "abcdefghijkl"), hash);
  EXPECT_NE(HashLoginPassword("S", "bob", "abcdefghijkl"), hash);
  EXPECT_NE(HashLoginPassword("S", "admin", "abcdefghijk"), hash);
  EXPECT_EQ(HashLoginPassword("S", "admin", "").size(), 15u);
}

TEST(LoginPassword, CheckTellsTheHashTheOldFormAndAWrongPassword) {
  // Set before anything is scrambled, so the old forms built here and those CheckLoginPassword
  // builds to compare come from the same mask.
  SetNetScrambleMask(0x5E7A3C91);
  const std::string hash = HashLoginPassword("S", "admin", "abcdefghijkl");
  EXPECT_EQ(CheckLoginPassword(hash.c_str(), "S", "admin", "abcdefghijkl"), LoginPasswordMatch::kYes);
  EXPECT_EQ(CheckLoginPassword(hash.c_str(), "S", "admin", "abcdefghijk"), LoginPasswordMatch::kNo);
  EXPECT_EQ(CheckLoginPassword(hash.c_str(), "T", "admin", "abcdefghijkl"), LoginPasswordMatch::kNo);
  // The older form was cut to the 15 characters of the field: a long
  // password is still let in once.
  std::string old_form;
  ASSERT_TRUE(ScramblePassword("abcdefghijkl", &old_form));
  old_form.resize(15);
  EXPECT_EQ(CheckLoginPassword(old_form.c_str(), "S", "admin", "abcdefghijkl"), LoginPasswordMatch::kOldForm);
  // The X replaces the tenth byte, which still shows within the 15 kept characters.
  EXPECT_EQ(CheckLoginPassword(old_form.c_str(), "S", "admin", "abcdefghiXkl"), LoginPasswordMatch::kNo);
  ASSERT_TRUE(ScramblePassword("pw", &old_form));
  EXPECT_EQ(CheckLoginPassword(old_form.c_str(), "S", "admin", "pw"), LoginPasswordMatch::kOldForm);
  EXPECT_EQ(CheckLoginPassword("", "S", "admin", "pw"), LoginPasswordMatch::kNo);
  // An empty stored text does not begin with $, so it is compared as the old form, where it
  // matches the empty password but not pw.
  EXPECT_EQ(CheckLoginPassword("", "S", "admin", ""), LoginPasswordMatch::kOldForm);
}

}  // namespace
