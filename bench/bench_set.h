#pragma once
// What the benchmarks over a finance set share: a started system whose new
// set "S" (user "admin", password "pw") waits for its login, the journal
// its changes go to, its bill file written directly, the bills of the
// statistics benchmarks (ten_minute_bill.h) and the end of a set-up step
// that failed.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "bench/ten_minute_bill.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_startup.h"

namespace zel_bench {

[[noreturn]] inline void SetUpFailed(const char* what) {
  std::fprintf(stderr, "set-up failed: %s\n", what);
  std::abort();
}

// Writes `init` as the start data in `env`, starts a system with real user
// objects into `system` and creates set "S"; answers the set's user, not
// yet logged in. Closing the set ends the user's session first (its book
// closed, the user logged out), as in the client.
inline CZELUser* StartNewSet(zel_test::ZelSystemTestEnv& env, const ZelInitRoot& init, CRefPtr<CZELSystem>* system) {
  ZelSystemHooks hooks = GetZelSystemHooks();
  hooks.make_user = &MakeZelUser;
  hooks.end_user_session = &EndZelUserSession;
  SetZelSystemHooks(hooks);
  system->Assign(new CZELSystem(env.root()));
  if (!zel_test::WriteStaticFixture(init) || !(*system)->Start()) SetUpFailed("start");
  CZELFinace* finace = (*system)->get_zel_finace();
  if (finace->create_finace("S", "admin", "pw", "张三") != 0) SetUpFailed("set");
  return static_cast<CZELUser*>(finace->get_zel_user());
}

// Start data whose journal files and history folder follow the set's own
// naming, so that every change is journalled.
inline void JournalEveryChange(ZelInitRoot* init) {
  init->fmt_act_file.format = "%s/%08d_%04d%02d%02d%02d%02d%02d.act";
  init->fmt_act_history.format = "%s/history";
}

// Writes `bills` as set "S"'s bill file (with no book open).
inline void WriteBillFile(const std::vector<TB_BillRecord>& bills) {
  std::ofstream("./acc_data/S/bill_record.dat", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bills.data()), static_cast<std::streamsize>(bills.size() * 92));
}

}  // namespace zel_bench
