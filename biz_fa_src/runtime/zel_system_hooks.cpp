/*
 * Keeps one process-wide copy of the registered hooks and starts the drawing session through it.
 */
#include "biz_fa_src/runtime/zel_system_hooks.h"

namespace {
ZelSystemHooks g_hooks;
}  // namespace

void SetZelSystemHooks(const ZelSystemHooks& hooks) { g_hooks = hooks; }

const ZelSystemHooks& GetZelSystemHooks() { return g_hooks; }

bool CZELDrawingStart::Startup() {
  if (started_) return true;
  // A failed start leaves started_ false, so the next call tries again.
  started_ = g_hooks.drawing == nullptr || g_hooks.drawing->Startup();
  return started_;
}
