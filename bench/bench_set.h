#pragma once
// What the benchmarks over a finance set share: a started system whose new
// set "S" (user "admin", password "pw") waits for its login, the journal
// its changes go to, its bill file written directly, the bills of the
// statistics benchmarks and the end of a set-up step that failed.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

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

// Bill `id` of a book with a bill every ten minutes from `start`, every
// third one income (`income`), the others expense (`expense`).
inline TB_BillRecord TenMinuteBill(int32_t id, int32_t start, int32_t income, int32_t expense) {
  TB_BillRecord bill{};
  bill.id = id;
  bill.project = 1;
  bill.person = 1;
  bill.accounting_account = 1;
  bill.bill_type = id % 3 == 0 ? income : expense;
  bill.money = id % 3 == 0 ? 50 : -(id % 1000) - 1.5;
  bill.t_time = start + id * 600;
  std::snprintf(bill.comment, sizeof(bill.comment), "%s", "午饭");
  return bill;
}

}  // namespace zel_bench
