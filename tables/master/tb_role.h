#pragma once
// The roles of a finance set (kept in role.xml): a tree through parent_id, kept
// in file order (positions are stored as given, never renumbered).
// Deleted by name.

#include <vector>

#include "md/accounting_db_def.h"
#include "tables/xml_table/table_of.h"

class CTBUser;

class CTBRole : private CTableOf<TB_Role, rt_TB_Role, &rt_TB_Role::vec_role> {
 public:
  // An empty table whose engine comes from `root`; `callback` may be null.
  CTBRole(CHalcorRoot* root, TableChangeCallback callback);

  using CTableOf::FindById;
  using CTableOf::FindByName;
  using CTableOf::GetAll;
  using CTableOf::GetIdByName;
  using CTableOf::Open;

  // Appends the role under a new id (written into `role`): kTableOk,
  // kTableNameTaken or kTableFileError.
  [[nodiscard]] int Add(TB_Role* role) { return AddNamed(role); }
  // Replaces the stored role with the same id: kTableOk, kTableNotFound,
  // kTableNameTaken, kTableForbidden or kTableFileError.
  [[nodiscard]] int Modify(const TB_Role& role) { return ModifyNamed(role); }
  // Removes the first role named `name`: kTableOk, kTableNotFound,
  // kTableForbidden, kTableInUse while a user of `users` still has it, or
  // kTableFileError. Every delete of a role passes the user table, so no caller
  // can leave a user with a role that is gone.
  [[nodiscard]] int Delete(const char* name, const CTBUser& users);

  // Replaces `out` with copies of the roles below the role named `name`:
  // its children, or with `all_levels` every descendant, in the order the
  // passes over the table find them; their number (0 for an unknown name).
  int GetSubRoles(const char* name, std::vector<TB_Role>& out, bool all_levels) const;
};
