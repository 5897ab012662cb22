#pragma once
// What the benchmarks over a finance set share: a started system whose new
// set "S" (user "admin", password "pw") waits for its login, and the end of
// a set-up step that failed.

#include <cstdio>
#include <cstdlib>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/zel_user.h"

namespace zel_bench {

[[noreturn]] inline void SetUpFailed(const char* what) {
  std::fprintf(stderr, "set-up failed: %s\n", what);
  std::abort();
}

// Writes `init` as the start data in `env`, starts a system with real user
// objects into `system` and creates set "S"; answers the set's user, not
// yet logged in.
inline CZELUser* StartNewSet(zel_test::ZelSystemTestEnv& env, const ZelInitRoot& init, CRefPtr<CZELSystem>* system) {
  ZelSystemHooks hooks = GetZelSystemHooks();
  hooks.make_user = &MakeZelUser;
  SetZelSystemHooks(hooks);
  system->Assign(new CZELSystem(env.root()));
  if (!zel_test::WriteStaticFixture(init) || !(*system)->Start()) SetUpFailed("start");
  CZELFinace* finace = (*system)->get_zel_finace();
  if (finace->create_finace("S", "admin", "pw", "张三") != 0) SetUpFailed("set");
  return static_cast<CZELUser*>(finace->get_zel_user());
}

}  // namespace zel_bench
