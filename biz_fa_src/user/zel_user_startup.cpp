/*
 * Swaps the user factory into the current system hooks and hands the pool to the user class.
 */
#include "biz_fa_src/user/zel_user_startup.h"

#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "biz_fa_src/user/zel_user.h"

void RegisterZelUserAtStartup(CGuiDataPool* pool) {
  ZelSystemHooks hooks = GetZelSystemHooks();
  hooks.make_user = &MakeZelUser;
  SetZelSystemHooks(hooks);
  CZELUser::SetDataPool(pool);
}
