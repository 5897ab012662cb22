#pragma once
// The argument frames of CZELAdmin's public calls (inside the object only).

#include "biz_fa_src/runtime/biz_fa_def.h"

template <class Record>
struct AdminRecordArgs : BizFAArgs {
  Record* record = nullptr;
};

struct AdminNameArgs : BizFAArgs {
  const char* name = nullptr;
};

// The method ids of CZELAdmin.
enum : int32_t {
  kAdminAddUser = 4,
  kAdminUpdateUser = 5,
  kAdminDeleteUser = 6,
  kAdminGetUserPtr = 7,
  kAdminAddRole = 8,
  kAdminUpdateRole = 9,
  kAdminDeleteRole = 10,
  kAdminGetRolePtr = 11,
  kAdminAddDataProfile = 12,
  kAdminUpdateDataProfile = 13,
  kAdminDeleteDataProfile = 14,
  kAdminGetDataProfilePtr = 15,
  kAdminPostNotifyMsg = 16,
  kAdminOperOk = 17,
  kAdminOperFail = 18,
};
