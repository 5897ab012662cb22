#pragma once
// The argument frames of CZELUser's bill-record and master-data calls
// (inside the object only).

#include <cstdint>
#include <vector>

#include "biz_fa_src/runtime/biz_fa_def.h"
#include "md/accounting_dto.h"

struct UserIdArgs : BizFAArgs {
  int32_t id = 0;
};

struct UserIdListArgs : BizFAArgs {
  const std::vector<int32_t>* ids = nullptr;
};

struct UserShiftArgs : BizFAArgs {
  int32_t id = 0;
  int16_t offset = 0;
};

struct UserTransferArgs : BizFAArgs {
  const AccTransInfo* request = nullptr;
};
