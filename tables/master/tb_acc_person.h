#pragma once
// The persons of a finance set (kept in acc_person.xml). The table sets only a new
// record's id; the caller fills every other field, times and user ids
// included.

#include "md/accounting_db_def.h"
#include "tables/xml_table/table_of.h"

class CTBAccPerson : private CTableOf<TB_AccPerson, rt_TB_AccPerson, &rt_TB_AccPerson::vec_person> {
 public:
  // An empty table whose engine comes from `root`; `callback` may be null.
  CTBAccPerson(CHalcorRoot* root, TableChangeCallback callback);

  using CTableOf::Count;
  using CTableOf::FindById;
  using CTableOf::FindByName;
  using CTableOf::GetAll;
  using CTableOf::GetIdByName;
  using CTableOf::Open;

  // Appends the person under a new id (written into `person`), above
  // `largest_named`, the largest person id other records still name:
  // kTableOk, kTableNameTaken, kTableBadParam (no id left) or kTableFileError.
  [[nodiscard]] int Add(TB_AccPerson* person, int32_t largest_named = 0) { return AddNamed(person, largest_named); }
  // Replaces the stored person with the same id: kTableOk, kTableNotFound,
  // kTableNameTaken, kTableForbidden or kTableFileError.
  [[nodiscard]] int Modify(const TB_AccPerson& person) { return ModifyNamed(person); }
  // Removes the person with `id`: kTableOk, kTableNotFound, kTableForbidden or
  // kTableFileError.
  [[nodiscard]] int Delete(int32_t id) { return DeleteAt(IndexById(id)); }
};
