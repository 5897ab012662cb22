#pragma once
// Which master record a bill or an automatic rule names, for the checks
// that keep a record in use from being deleted and the new ids that keep
// clear of ids still named.

#include <cstdint>

#include "md/accounting_db_def.h"

enum UserRefField : int32_t {
  kRefPerson = 0,
  kRefAccount = 1,
  kRefBillType = 2,
  kRefProject = 3,
  kRefBillBook = 4,  // named by rules and projects, not by bills
};

// The field of a bill that names a record of `field`; null for
// kRefBillBook (a bill names its bill book through its project).
int32_t TB_BillRecord::*BillRefField(int32_t field);
// The id of the record of `field` that `rule` names.
int32_t RuleRefOf(const TB_BRAutomation& rule, int32_t field);
