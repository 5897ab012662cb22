#pragma once
// What the system object publishes for every other part of the client: the
// module-host root, the start data, the system and open set's
// configurations, the main window and the closing flag. One per process,
// made by the system object's constructor and reached through
// g_sysContext.

#include <atomic>
#include <cstdint>

#include "md/accounting_cfg.h"

class CHalcorRoot;

struct SystemContext {
  CHalcorRoot* root = nullptr;
  const ZelInitRoot* init_root = nullptr;  // set once the start data are read
  ZelSystemCfg* sys_cfg = nullptr;
  ZelFinaceCfg* finace_cfg = nullptr;  // set by the finance-set object
  intptr_t main_wnd = 0;               // set by the main window when it is made
  // 1 once the shut-down began; read without a lock by other threads.
  std::atomic<uint8_t> closing{0};
};

// The published context, null before the system object exists.
extern SystemContext* g_sysContext;
