#pragma once
// The users of a finance set (kept in user.xml): log-in names, scrambled
// passwords, and each user's role and data profile ids. Deleted by name.

#include <vector>

#include "md/accounting_db_def.h"
#include "tables/xml_table/table_of.h"

class CTBUser : private CTableOf<TB_User, rt_TB_User, &rt_TB_User::vec_user> {
 public:
  // An empty table whose engine comes from `root`; `callback` may be null.
  CTBUser(CHalcorRoot* root, TableChangeCallback callback);

  using CTableOf::Count;
  using CTableOf::FindById;
  using CTableOf::FindByName;
  using CTableOf::GetAll;
  using CTableOf::GetIdByName;
  using CTableOf::Open;

  // Appends the user under a new id (written into `user`): kTableOk,
  // kTableNameTaken or kTableFileError.
  [[nodiscard]] int Add(TB_User* user) { return AddNamed(user); }
  // Replaces the stored user with the same id: kTableOk, kTableNotFound,
  // kTableNameTaken, kTableForbidden or kTableFileError.
  [[nodiscard]] int Modify(const TB_User& user) { return ModifyNamed(user); }
  // Removes the first user named `name`: kTableOk, kTableNotFound,
  // kTableForbidden or kTableFileError.
  [[nodiscard]] int Delete(const char* name) { return DeleteAt(IndexByName(name)); }
  // Replaces the stored password text of user `id` (also of a user that forbids
  // updates: the login stores a new form of the same password), announces and
  // saves: kTableOk, kTableNotFound or kTableFileError.
  [[nodiscard]] int ReplacePassword(int32_t id, const char* stored_password);

  // The first user whose name and scrambled password both equal the
  // arguments byte for byte, or null (unknown name and wrong password alike).
  const TB_User* FindByLogin(const char* name, const char* scrambled_password) const;
  // Replaces `out` with copies of the users of role `role_id`, in table
  // order; their number.
  int SelectByRole(int32_t role_id, std::vector<TB_User>& out) const;
  // The same for data profile `profile_id`.
  int SelectByDataProfile(int32_t profile_id, std::vector<TB_User>& out) const;
};
