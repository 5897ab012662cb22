#pragma once
// The access rights of a data profile: per kind of data a bit set of
// RIGHT_VEIW, RIGHT_ADD, RIGHT_MODIFY and RIGHT_DELETE. An administrator's
// profile (b_is_admin) holds every right. Persons are never refused: no
// window sets their rights and adding a profile clears them.

#include <cstdint>

#include "md/accounting_db_def.h"

enum UserRightKind : int32_t {
  kRightKindAccount = 0,
  kRightKindPerson = 1,
  kRightKindBillType = 2,
  kRightKindBillBook = 3,
  kRightKindProject = 4,
  kRightKindBillRecord = 5,
  kRightKindCount = 6,
};

// Whether `profile` (null: no profile, no rights) grants `right` on `kind`.
bool ProfileAllows(const TB_DataProfile* profile, int32_t kind, int32_t right);

// The kinds (bit 1 << kind) whose view right `profile` does not grant.
uint32_t HiddenKindsOf(const TB_DataProfile* profile);
