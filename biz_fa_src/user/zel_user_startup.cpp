#include "biz_fa_src/zel_user_startup.h"

#include "biz_fa_src/zel_system_hooks.h"
#include "biz_fa_src/zel_user.h"

void RegisterZelUserAtStartup(CGuiDataPool* pool) {
  ZelSystemHooks hooks = GetZelSystemHooks();
  hooks.make_user = &MakeZelUser;
  SetZelSystemHooks(hooks);
  CZELUser::SetDataPool(pool);
}
