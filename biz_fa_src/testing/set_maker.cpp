// A stand-in for a client making a set, for the kill sweep of creation:
//   biz_set_maker <kill_at>   in the current folder (a program folder the
//                             test made) starts the system object and makes
//                             set "K" (user "admin", password "pw"). Its
//                             <kill_at>-th file call that makes, fills or
//                             moves a file kills it once made (0: none).
//                             Prints "calls <n>", the number of such calls
//                             the creation made; exit code 0 when it made
//                             the set.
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

// Counts a call just made; the chosen one kills the process once it is
// done, so that the last kill point lies after the creation's last call.
template <class Result>
Result Counted(Result result) {
  if (g_calls.fetch_add(1) + 1 == g_kill_at) raise(SIGKILL);
  return result;
}

const platform::SysCalls& Real() { return platform::RealSysCalls(); }

// The calls that make, fill or move a file: a kill after any other call (a
// sync, a cut, a mapping) leaves what a kill after the last of these before
// it leaves, since a killed process's writes stay in the page cache. The
// table files are written through mappings, so their bytes land between
// these calls.
const platform::SysCalls* KillingCalls() {
  static platform::SysCalls calls = [] {
    platform::SysCalls t = Real();
    t.write = [](int fd, const void* b, size_t n) { return Counted(Real().write(fd, b, n)); };
    t.pwrite = [](int fd, const void* b, size_t n, off_t o) { return Counted(Real().pwrite(fd, b, n, o)); };
    t.mkostemp = [](char* name, int flags) { return Counted(Real().mkostemp(name, flags)); };
    t.rename = [](const char* a, const char* b) { return Counted(Real().rename(a, b)); };
    t.rename_new = [](const char* a, const char* b) { return Counted(Real().rename_new(a, b)); };
    t.unlink = [](const char* p) { return Counted(Real().unlink(p)); };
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
