// A stand-in for a client recording bills, for the user object's kill tests:
//   bill_recorder <count> [<die at>]
//                           in the current folder (a program folder the
//                           test made, holding set "S" with user "admin",
//                           password "pw") logs in, opens "日常账本" and
//                           records up to <count> bills, writing
//                           "<id> <amount>" to the standard output for each
//                           bill acknowledged; exit code 0 when all were.
//                           With <die at>, the process ends at once, with
//                           exit code 9 and nothing flushed or closed, at the
//                           <die at>th file call from the start of the login
//                           on (an open, read, write, sync, cut, rename,
//                           unlink, temporary file or close): as if killed
//                           there.
//   bill_recorder <count> <die at> pwrite
//                           the same, counting only the writes of rows into
//                           bill_record.dat itself (the replay's in place).
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_startup.h"
#include "host/frame/biz_fa_frame_impl.h"
#include "platform/sys_calls.h"

namespace {

int64_t g_die_at = 0;
int64_t g_calls = 0;
bool g_bill_file_writes_only = false;
int g_bill_file_fd = -1;

const platform::SysCalls& Real() { return platform::RealSysCalls(); }

void CountCall() {
  if (g_bill_file_writes_only) return;
  if (++g_calls == g_die_at) _exit(9);
}

void CountBillFileWrite(int fd) {
  if (g_bill_file_writes_only && fd == g_bill_file_fd && ++g_calls == g_die_at) _exit(9);
}

bool IsBillFile(const char* path) {
  const char* name = std::strrchr(path, '/');
  return std::strcmp(name != nullptr ? name + 1 : path, "bill_record.dat") == 0;
}

// The real file calls, each counted first.
platform::SysCalls DyingCalls() {
  platform::SysCalls calls = Real();
  calls.open = [](const char* path, int flags, mode_t mode) {
    CountCall();
    const int fd = Real().open(path, flags, mode);
    if (fd >= 0 && (flags & (O_WRONLY | O_RDWR)) != 0 && IsBillFile(path)) g_bill_file_fd = fd;
    return fd;
  };
  calls.close = [](int fd) {
    CountCall();
    if (fd == g_bill_file_fd) g_bill_file_fd = -1;
    return Real().close(fd);
  };
  calls.read = [](int fd, void* buffer, size_t count) {
    CountCall();
    return Real().read(fd, buffer, count);
  };
  calls.pread = [](int fd, void* buffer, size_t count, off_t offset) {
    CountCall();
    return Real().pread(fd, buffer, count, offset);
  };
  calls.write = [](int fd, const void* bytes, size_t count) {
    CountCall();
    return Real().write(fd, bytes, count);
  };
  calls.pwrite = [](int fd, const void* bytes, size_t count, off_t offset) {
    CountCall();
    CountBillFileWrite(fd);
    return Real().pwrite(fd, bytes, count, offset);
  };
  calls.fsync = [](int fd) {
    CountCall();
    return Real().fsync(fd);
  };
  calls.rename = [](const char* from, const char* to) {
    CountCall();
    return Real().rename(from, to);
  };
  calls.rename_new = [](const char* from, const char* to) {
    CountCall();
    return Real().rename_new(from, to);
  };
  calls.unlink = [](const char* path) {
    CountCall();
    return Real().unlink(path);
  };
  calls.mkostemp = [](char* name_template, int flags) {
    CountCall();
    return Real().mkostemp(name_template, flags);
  };
  calls.ftruncate = [](int fd, off_t size) {
    CountCall();
    return Real().ftruncate(fd, size);
  };
  return calls;
}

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
  static const platform::SysCalls dying = DyingCalls();
  if (g_die_at > 0) platform::SetSysCalls(&dying);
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
  if (argc >= 3) g_die_at = std::atoll(argv[2]);
  g_bill_file_writes_only = argc >= 4 && std::strcmp(argv[3], "pwrite") == 0;
  const int code = Record(argc >= 2 ? std::atoi(argv[1]) : 0);
  // The objects live until the process ends, as in the client.
  std::fflush(nullptr);
  _exit(code);
}
