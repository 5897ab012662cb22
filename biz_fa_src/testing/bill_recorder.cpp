// A stand-in for a client recording bills, for the user object's kill test:
//   bill_recorder <count>   in the current folder (a program folder the
//                           test made, holding set "S" with user "admin",
//                           password "pw") logs in, opens "日常账本" and
//                           records up to <count> bills, writing
//                           "<id> <amount>" to the standard output for each
//                           bill acknowledged; exit code 0 when all were.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_startup.h"
#include "host/frame/biz_fa_frame_impl.h"

namespace {

int Record(int count) {
  zel_test::PrepareSystemUnderTest();
  CBizFABase::SetBizFAFrame(new CBizFAFrameImpl(zel_test::TestRoot()));
  ZelSystemHooks hooks = GetZelSystemHooks();
  hooks.make_user = &MakeZelUser;
  SetZelSystemHooks(hooks);
  CZELSystem* system = new CZELSystem(zel_test::TablesRoot());
  system->AddRef();
  if (!system->Start()) return 2;
  CZELFinace* finace = system->get_zel_finace();
  if (finace->open_finace("S") != 0) return 3;
  auto* user = static_cast<CZELUser*>(finace->get_zel_user());
  if (user == nullptr || user->login(nullptr, "admin", "pw") != 0) return 4;
  if (user->open_bill_book("日常账本") != 0) return 5;
  for (int i = 0; i < count; ++i) {
    // Income and expense in turn, amounts in whole cents.
    const double money = (i % 2 == 0 ? 1 : -1) * (1 + (i * 37) % 500) / 4.0;
    BillRecord bill = zel_test::DefaultBill(money, 1700000000 + i);
    if (user->add_bill_record(&bill) != 0) return 6;
    std::printf("%d %.2f\n", bill.id, money);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int code = Record(argc == 2 ? std::atoi(argv[1]) : 0);
  // The objects live until the process ends, as in the client.
  std::fflush(nullptr);
  _exit(code);
}
