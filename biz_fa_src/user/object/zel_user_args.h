#pragma once
// The argument frames of CZELUser's public calls (inside the object only).

#include "biz_fa_src/runtime/biz_fa_def.h"

struct UserLoginArgs : BizFAArgs {
  const char* set = nullptr;
  const char* login_name = nullptr;
  const char* password = nullptr;
  // Set: the login is checked against this stored hash form (a remembered
  // login's) in place of `password`.
  const char* password_hash = nullptr;
};

struct UserNameArgs : BizFAArgs {
  const char* name = nullptr;
};

template <class Record>
struct UserRecordArgs : BizFAArgs {
  Record* record = nullptr;
};

struct UserBlockArgs : BizFAArgs {
  void* block = nullptr;
};
