// Holds a registered lock far past its time-out with the dead-lock checker
// on, while another lock keeps changing hands; the checker is expected to
// report the stuck lock and end this process with status 255.
#include <atomic>
#include <thread>

#include "host/api/lock_factory.h"
#include "host/api/service_lock.h"
#include "host/testing/test_root.h"
#include "platform/ticks.h"

int main() {
  CHalcorRoot* root = zel_test::TestRoot();
  if (root == nullptr) return 2;
  CLockFactory* locks = root->GetLockFactory();
  CServiceLock* busy = new CServiceLock(locks, "ProbeBusyLock", 1);
  CServiceLock* stuck = new CServiceLock(locks, "ProbeStuckLock", 1);
  if (!locks->EnableDeadLockCheckAll(nullptr)) return 3;

  std::atomic<bool> holding{false};
  std::thread holder([&] {
    CLockGuard hold(*stuck);
    holding = true;
    for (;;) {  // re-entering by the holder never counts a change of hands
      CLockGuard again(*stuck);
      platform::SleepMs(10);
    }
  });
  for (int i = 0; i < 2; ++i) {
    std::thread([&] {
      for (;;) {
        CLockGuard hold(*busy);
        platform::SleepMs(1);
      }
    }).detach();
  }
  holder.detach();
  platform::SleepMs(30000);
  return 0;  // the checker did not fire
}
