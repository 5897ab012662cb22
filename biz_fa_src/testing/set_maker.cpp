// A stand-in for a client making a set, for the kill sweep of creation:
//   biz_set_maker <kill_at>   in the current folder (a program folder the
//                             test made) starts the system object and makes
//                             set "K" (user "admin", password "pw"). Its
//                             <kill_at>-th file call that changes the disk
//                             (write, sync, rename, removal, temporary file,
//                             cut) kills it (0: none). Prints "calls <n>",
//                             the number of such calls the creation made;
//                             exit code 0 when it made the set.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "host/frame/biz_fa_frame_impl.h"
#include "platform/sys_calls.h"

namespace {

std::atomic<int64_t> g_calls{0};
int64_t g_kill_at = 0;

void Count() {
  if (g_calls.fetch_add(1) + 1 == g_kill_at) raise(SIGKILL);
}

const platform::SysCalls& Real() { return platform::RealSysCalls(); }

const platform::SysCalls* KillingCalls() {
  static platform::SysCalls calls = [] {
    platform::SysCalls t = Real();
    t.write = [](int fd, const void* b, size_t n) {
      Count();
      return Real().write(fd, b, n);
    };
    t.pwrite = [](int fd, const void* b, size_t n, off_t o) {
      Count();
      return Real().pwrite(fd, b, n, o);
    };
    t.fsync = [](int fd) {
      Count();
      return Real().fsync(fd);
    };
    t.rename = [](const char* a, const char* b) {
      Count();
      return Real().rename(a, b);
    };
    t.rename_new = [](const char* a, const char* b) {
      Count();
      return Real().rename_new(a, b);
    };
    t.unlink = [](const char* p) {
      Count();
      return Real().unlink(p);
    };
    t.mkostemp = [](char* name, int flags) {
      Count();
      return Real().mkostemp(name, flags);
    };
    t.ftruncate = [](int fd, off_t size) {
      Count();
      return Real().ftruncate(fd, size);
    };
    return t;
  }();
  return &calls;
}

int Make(int64_t kill_at) {
  zel_test::PrepareSystemUnderTest();
  CBizFABase::SetBizFAFrame(new CBizFAFrameImpl(zel_test::TestRoot()));
  CZELSystem* system = new CZELSystem(zel_test::TablesRoot());
  system->AddRef();
  if (!system->Start()) return 2;
  CZELFinace* finace = system->get_zel_finace();
  g_kill_at = kill_at;
  platform::SetSysCalls(KillingCalls());
  const int32_t made = finace->create_finace("K", "admin", "pw", "张三");
  platform::SetSysCalls(nullptr);
  std::printf("calls %lld\n", static_cast<long long>(g_calls.load()));
  return made == 0 ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  const int code = Make(argc == 2 ? std::atoll(argv[1]) : 0);
  // The objects live until the process ends, as in the client.
  std::fflush(nullptr);
  _exit(code);
}
