// A stand-in for a client that only starts, for the single-instance tests:
//   biz_start_probe   in the current folder (a program folder the test
//                     made) runs the system object's start chain. It prints
//                     "started" once the chain ran through, then holds on
//                     (and so keeps the single-instance lock) until its
//                     standard input ends; exit code 0. A chain that ended
//                     early prints "ended at <step>"; exit code 1.
#include <unistd.h>

#include <cstdio>

#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "host/frame/biz_fa_frame_impl.h"

namespace {

int Start() {
  zel_test::PrepareSystemUnderTest();
  CBizFABase::SetBizFAFrame(new CBizFAFrameImpl(zel_test::TestRoot()));
  CZELSystem* system = new CZELSystem(zel_test::TablesRoot());
  system->AddRef();
  if (!system->Start() || system->GetFailedStep() != nullptr) {
    const char* step = system->GetFailedStep();
    std::printf("ended at %s\n", step != nullptr ? step : "?");
    return 1;
  }
  std::printf("started\n");
  std::fflush(stdout);
  char ignored;
  while (read(STDIN_FILENO, &ignored, 1) > 0) {
  }
  return 0;
}

}  // namespace

int main() {
  const int code = Start();
  // The objects live until the process ends, as in the client.
  std::fflush(nullptr);
  _exit(code);
}
