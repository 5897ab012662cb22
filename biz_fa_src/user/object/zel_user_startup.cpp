#include "biz_fa_src/user/object/zel_user_startup.h"

#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "biz_fa_src/user/object/zel_user_impl.h"

void RegisterZelUserAtStartup(CGuiDataPool* pool) {
  ZelSystemHooks hooks = GetZelSystemHooks();
  hooks.make_user = &MakeZelUser;
  hooks.end_user_session = &EndZelUserSession;
  SetZelSystemHooks(hooks);
  CZELUser::SetDataPool(pool);
}

void EndZelUserSession(CBizFABase* user) {
  auto* zel_user = static_cast<CZELUser*>(user);
  // The session ends whatever these answer: each step logs its own failure,
  // and the user object is released next.
  if (zel_user->is_bill_book_openned()) (void)zel_user->close_bill_book();
  if (zel_user->is_login()) (void)zel_user->log_out();
}
