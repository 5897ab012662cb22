#pragma once
// The method ids, resting states and argument frames of CZELAdmin's public
// calls, shared by the files that implement it (inside the object only):
//   zel_admin.h         the object, its public calls
//   zel_admin.cpp       construction, the public calls, the result methods
//   zel_admin_users.cpp the user operations
//   zel_admin_roles.cpp the role and data-profile operations
//   login_password.cpp  the local login passwords
//   zel_admin_def.cpp   the method, state and transition tables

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

// The states the object rests in.
constexpr int32_t kAdminReady = 3;     // its tables loaded; takes every call
constexpr int32_t kAdminNoTables = 4;  // its tables failed to load; refuses every call
constexpr int32_t kAdminFinal = 8;
