/*
 * Looks up and selects users by linear scans in table order, and replaces a stored password by
 * announcing the changed record before the table is touched and saved.
 */
#include "tables/master/tb_user.h"

#include <cstdio>

#include "base/text/fixed_field.h"

CTBUser::CTBUser(CHalcorRoot* root, TableChangeCallback callback) : CTableOf(root, "CTBUser", callback, kEntityUser) {}

const TB_User* CTBUser::FindByLogin(const char* name, const char* scrambled_password) const {
  for (const TB_User& user : Records()) {
    if (SameName(user.name, name) && SameName(user.password, scrambled_password)) return &user;
  }
  return nullptr;
}

int CTBUser::SelectByRole(int32_t role_id, std::vector<TB_User>& out) const {
  out.clear();
  for (const TB_User& user : Records()) {
    if (user.role == role_id) out.push_back(user);
  }
  return static_cast<int>(out.size());
}

int CTBUser::SelectByDataProfile(int32_t profile_id, std::vector<TB_User>& out) const {
  out.clear();
  for (const TB_User& user : Records()) {
    if (user.data_profile == profile_id) out.push_back(user);
  }
  return static_cast<int>(out.size());
}

int CTBUser::ReplacePassword(int32_t id, const char* stored_password) {
  const ptrdiff_t index = IndexById(id);
  if (index < 0) return kTableNotFound;
  // The new password goes into a copy, so a refused announcement leaves the stored user as it was.
  TB_User changed = Records()[static_cast<size_t>(index)];
  base::CopyToField(changed.password, stored_password);
  if (!Announce(kTableChangeModify, MdClassOf<TB_User>(), &changed)) return kTableFileError;
  // Copied before the write below, because SaveOrRestore is handed the whole table as it stood
  // before the change.
  rt_TB_User before = root_;
  Records()[static_cast<size_t>(index)] = changed;
  return SaveOrRestore(std::move(before));
}
