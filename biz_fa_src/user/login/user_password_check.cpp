#include "biz_fa_src/user/login/user_password_check.h"

#include "biz_fa_src/admin/login_password.h"
#include "tables/master/tb_user.h"

bool CheckUserPassword(CTBUser* users, const std::string& set, int32_t user_id, const std::string& password) {
  const TB_User* user = users->FindById(user_id);
  if (user == nullptr) return false;
  const std::string login = user->login_name;
  switch (CheckLoginPassword(user->password, set, login, password)) {
    case LoginPasswordMatch::kYes: return true;
    case LoginPasswordMatch::kOldForm: {
      const std::string hash = HashLoginPassword(set, login, password);
      // The password matched: the login goes on even when the new form is
      // not stored, and the old form is upgraded at a later login.
      if (!hash.empty()) (void)users->ReplacePassword(user_id, hash.c_str());
      return true;
    }
    case LoginPasswordMatch::kNo: break;
  }
  return false;
}
