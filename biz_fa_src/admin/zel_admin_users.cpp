// The user operations of CZELAdmin.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/text/fixed_field.h"
#include "base/time/local_now.h"
#include "biz_fa_src/admin/login_password.h"
#include "biz_fa_src/admin/zel_admin.h"
#include "biz_fa_src/admin/zel_admin_args.h"

using base::CopyToField;

bool CZELAdmin::BuildUser(const UserInfo& user, TB_User* record) const {
  record->role = roles_.GetIdByName(user.role);
  record->data_profile = profiles_.GetIdByName(user.data_profile);
  CopyToField(record->name, user.name);
  CopyToField(record->login_name, user.login_name);
  record->color = user.color;
  CopyToField(record->comment, user.comment);
  // An update with no password typed keeps the stored hash (update_user
  // refuses a new login name then: the hash is salted with it).
  if (user.password[0] == '\0' && record->password[0] != '\0') return true;
  // The password is stored only as its salted one-way hash.
  char typed[sizeof(user.password) + 1] = {};
  CopyToField(typed, user.password);
  const std::string hash = HashLoginPassword(SetName(), record->login_name, typed);
  if (hash.empty()) return false;
  base::CopyToField(record->password, hash);
  return true;
}

int32_t CZELAdmin::add_user_act(BizFAArgs* args) {
  UserInfo* user = static_cast<AdminRecordArgs<UserInfo>*>(args)->record;
  if (user == nullptr || user->name[0] == '\0') return Conclude(kTableBadParam);
  TB_User record;
  if (!BuildUser(*user, &record)) return Conclude(kTableFileError);
  record.t_create = base::LocalNow();
  record.t_last_modify = record.t_create;
  record.create_by = operator_id_;
  record.last_modify_by = operator_id_;
  const int32_t code = users_.Add(&record);
  if (code == 0) user->id = record.id;
  return Conclude(code);
}

int32_t CZELAdmin::update_user_act(BizFAArgs* args) {
  const UserInfo* user = static_cast<AdminRecordArgs<const UserInfo>*>(args)->record;
  if (user == nullptr || user->name[0] == '\0') return Conclude(kTableBadParam);
  const TB_User* stored = users_.FindById(user->id);
  if (stored == nullptr) return Conclude(kTableBadParam);
  if ((stored->entity_flag & FLAG_FORBID_UPDATE) != 0) return Conclude(kTableForbidden);
  TB_User record = *stored;  // keeps the login count, flags, creation and access
  if (!BuildUser(*user, &record)) return Conclude(kTableFileError);
  // With no password typed the stored hash stays, salted with the stored
  // login name: a new login name needs the password typed again.
  if (user->password[0] == '\0' && std::strcmp(record.login_name, stored->login_name) != 0)
    return Conclude(kTableBadParam);
  record.t_last_modify = base::LocalNow();
  record.last_modify_by = operator_id_;
  return Conclude(users_.Modify(record));
}

int32_t CZELAdmin::delete_user_act(BizFAArgs* args) {
  const char* name = static_cast<AdminNameArgs*>(args)->name;
  const TB_User* stored = name != nullptr ? users_.FindByName(name) : nullptr;
  if (stored == nullptr) return Conclude(kTableBadParam);
  if ((stored->entity_flag & FLAG_FORBID_DELETE) != 0) return Conclude(kTableForbidden);
  return Conclude(users_.Delete(name));
}
