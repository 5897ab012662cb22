#pragma once
// The argument frames of CZELUser's rule, template, settings and statistics
// calls (inside the object only).

#include <cstdint>

#include "biz_fa_src/runtime/biz_fa_def.h"
#include "md/accounting_cfg.h"
#include "md/accounting_db_def.h"
#include "md/accounting_dto.h"
#include "md/gui_src.h"

struct UserTemplateArgs : BizFAArgs {
  TB_BRTemplate* item = nullptr;
};

struct UserRuleIdArgs : BizFAArgs {
  int32_t id = 0;
};

// The one argument of the report, backup and snapshot calls; not read.
struct UserUnusedArgs : BizFAArgs {
  intptr_t value = 0;
};

struct UserMaxCntArgs : BizFAArgs {
  const char* class_name = nullptr;
  const char* ui_name = nullptr;
};

struct UserMaxShowArgs : BizFAArgs {
  const MdClassDef* type = nullptr;
  const char* name = nullptr;
  int32_t max = 0;
};

struct UserLayoutArgs : BizFAArgs {
  const ListCtrlInit* layout = nullptr;
};

// A view record of the management pages, of `type`, published under `name`.
struct UserViewArgs : BizFAArgs {
  const MdClassDef* type = nullptr;
  const char* name = nullptr;
  const void* view = nullptr;
};

struct UserFlagArgs : BizFAArgs {
  int32_t flag = 0;
};
