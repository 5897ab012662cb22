/*
 * Holds one copy of the hooks, unset until registered, replaced whole.
 */
#include "biz_fa_src/updater/zel_updater_hooks.h"

namespace {
ZelUpdaterHooks g_hooks;
}  // namespace

void SetZelUpdaterHooks(const ZelUpdaterHooks& hooks) { g_hooks = hooks; }

const ZelUpdaterHooks& GetZelUpdaterHooks() { return g_hooks; }
