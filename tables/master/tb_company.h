#pragma once
// The company record of a finance set (kept in company.xml): at most one record,
// never deleted.

#include "md/accounting_db_def.h"
#include "tables/xml_table/table_of.h"

class CTBCompany : private CTableOf<TB_Company, rt_TB_Company, &rt_TB_Company::vec_company> {
 public:
  // An empty table whose engine comes from `root`; `callback` may be null.
  CTBCompany(CHalcorRoot* root, TableChangeCallback callback);

  using CTableOf::GetAll;
  using CTableOf::Open;

  // Stores the record under a new id (written into `company`): kTableOk,
  // kTableNameTaken when a record is stored already, or kTableFileError.
  [[nodiscard]] int Add(TB_Company* company);
  // Replaces the stored record: kTableBadParam unless `company` carries its id
  // (also when none is stored), kTableForbidden when it forbids updates, else
  // kTableOk or kTableFileError. The callback gets the caller's record.
  [[nodiscard]] int Modify(const TB_Company& company);
  // The stored record, or null.
  const TB_Company* Get() const;
};
