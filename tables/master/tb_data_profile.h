#pragma once
// The data profiles of a finance set (kept in data_profile.xml): the rights of
// the users that have them. Deleted by name.

#include "md/accounting_db_def.h"
#include "tables/xml_table/table_of.h"

class CTBUser;

class CTBDataProfile : private CTableOf<TB_DataProfile, rt_TB_DataProfile, &rt_TB_DataProfile::vec_data_profile> {
 public:
  // An empty table whose engine comes from `root`; `callback` may be null.
  CTBDataProfile(CHalcorRoot* root, TableChangeCallback callback);

  using CTableOf::FindById;
  using CTableOf::FindByName;
  using CTableOf::GetAll;
  using CTableOf::GetIdByName;
  using CTableOf::Open;

  // Appends the profile under a new id (written into `profile`): kTableOk,
  // kTableNameTaken or kTableFileError.
  [[nodiscard]] int Add(TB_DataProfile* profile) { return AddNamed(profile); }
  // Replaces the stored profile with the same id: kTableOk, kTableNotFound,
  // kTableNameTaken, kTableForbidden or kTableFileError.
  [[nodiscard]] int Modify(const TB_DataProfile& profile) { return ModifyNamed(profile); }
  // Removes the first profile named `name`: kTableOk, kTableNotFound,
  // kTableForbidden, kTableInUse while a user of `users` still has it, or
  // kTableFileError. Every delete of a profile passes the user table, so no
  // caller can leave a user with a profile that is gone.
  [[nodiscard]] int Delete(const char* name, const CTBUser& users);
};
