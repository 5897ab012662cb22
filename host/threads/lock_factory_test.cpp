/*
 * Tests the lock counters, the registry and the checker's start and stop. Most tests use a factory
 * with a null root: it has no thread factory, so owner names stay blank and no checker can start.
 * The last two need a real thread factory made during the call under test, and so take a fresh
 * root each time. A CServiceLock registers in its constructor and unregisters in its destructor,
 * so the factory is declared before its locks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "host/api/service_lock.h"
#include "host/root/halcor_root_impl.h"
#include "host/threads/lock_factory_impl.h"
#include "tools/testing/test_support.h"

namespace {

std::string ReportOf(CLockFactory& factory, const zel_test::TempDir& dir) {
  std::string path = dir / "locks.txt";
  EXPECT_TRUE(factory.ShowReport(path.c_str(), 0));
  return zel_test::ReadTextFile(path);
}

// A nested enter by the holder counts as an entry but not as a thread change, hence 1 and 2.
// Leaving and entering again counts as a change even for the same thread, hence 2 and 2. TryEnter
// moves neither counter, which lets reports and the checker probe locks without disturbing the
// figures.
TEST(ServiceLock, CountsThreadChangesAndEntries) {
  CLockFactoryImpl factory(nullptr);
  struct Case {
    const char* what;
    void (*run)(CServiceLock&);
    uint32_t changes, entries;
  } cases[] = {
      // clang-format off
      {"enter, leave, enter", [](CServiceLock& l) { l.Enter(); l.Leave(); l.Enter(); l.Leave(); }, 2, 2},
      {"nested", [](CServiceLock& l) { l.Enter(); l.Enter(); l.Leave(); l.Leave(); }, 1, 2},
      {"two threads alternate",
       [](CServiceLock& l) {
         for (int i = 0; i < 3; ++i) {
           // Joined before this thread enters, so the two strictly alternate: three rounds of two
           // entries give 6 and 6.
           std::thread([&] { CLockGuard hold(l); }).join();
           CLockGuard hold(l);
         }
       },
       6, 6},
      {"try-enter is not counted", [](CServiceLock& l) { ASSERT_TRUE(l.TryEnter()); l.Leave(); }, 0, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A new lock for each case, so the counters start from zero.
    CServiceLock lock(&factory, "counted", 5);
    c.run(lock);
    EXPECT_EQ(lock.GetThreadChange(), c.changes) << c.what;
    EXPECT_EQ(lock.GetTotalEntry(), c.entries) << c.what;
  }
}

// Two entries here and one from another thread make 3 and 3. The holder's entry below makes 4 and
// 4, as the report's own probes are not counted.
TEST(LockFactory, ReportShowsCountersInFixedFormat) {
  zel_test::TempDir dir;
  CLockFactoryImpl factory(nullptr);
  CServiceLock lock(&factory, "CGuiDataPool", 5);
  for (int i = 0; i < 2; ++i) {
    CLockGuard hold(lock);
  }
  std::thread([&] { CLockGuard hold(lock); }).join();

  EXPECT_EQ(ReportOf(factory, dir),
            "total: 1\r\n\r\n"
            "lock: CGuiDataPool                     free.\tthread change:          3,    total entry:          3\r\n");

  // A lock held by another thread shows its owner instead.
  std::atomic<bool> held{false}, release{false};
  std::atomic<int32_t> owner{0};
  std::thread holder([&] {
    CLockGuard hold(lock);
    // Stored before `held` is set, so the main thread sees the id once its wait ends.
    owner = lock.GetOwnerThread();
    held = true;
    while (!release) std::this_thread::yield();
  });
  while (!held) std::this_thread::yield();
  char expected[256];
  // The owner's name is expected blank because the null root offers no thread factory to ask.
  std::snprintf(expected, sizeof(expected),
                "lock: %-32s owner_thread: %-10d%-32s. thread change: %10u,    total entry: %10u\r\n", "CGuiDataPool",
                owner.load(), "", 4u, 4u);
  EXPECT_NE(ReportOf(factory, dir).find(expected), std::string::npos);
  release = true;
  holder.join();
}

TEST(LockFactory, RegistryKeepsFirstEntryTruncatesNamesAndCopiesOut) {
  CLockFactoryImpl factory(nullptr);
  int count = -1;
  EXPECT_EQ(factory.GetLocks(&count), nullptr);
  EXPECT_EQ(count, 0);

  // 40 characters go into a 32-byte field: 31 are kept, and the last byte ends the string.
  std::string long_name(40, 'n');
  CServiceLock a(&factory, long_name.c_str(), 5);
  CServiceLock b(&factory, "second", 7);
  EXPECT_FALSE(factory.RegisterLock(&a, "again", 1));  // first registration stays

  LockInfo* locks = factory.GetLocks(&count);
  ASSERT_EQ(count, 2);
  // Address order.
  EXPECT_LT(reinterpret_cast<uintptr_t>(locks[0].lock), reinterpret_cast<uintptr_t>(locks[1].lock));
  // Where the compiler places the two locks decides their address order, so each entry is picked
  // by its pointer.
  const LockInfo& info_a = locks[0].lock == &a ? locks[0] : locks[1];
  const LockInfo& info_b = locks[0].lock == &a ? locks[1] : locks[0];
  EXPECT_EQ(std::string(info_a.name), std::string(31, 'n'));
  EXPECT_EQ(info_a.time_out, 5000u);
  EXPECT_STREQ(info_b.name, "second");
  EXPECT_EQ(info_b.time_out, 7000u);
  factory.FreeBuffer(locks);

  // This address serves only as a key that is not in the registry; UnregisterLock compares it and
  // does not read through it.
  CServiceLock* never = reinterpret_cast<CServiceLock*>(&count);
  EXPECT_FALSE(factory.UnregisterLock(never));
  EXPECT_TRUE(factory.UnregisterLock(&b));
  EXPECT_FALSE(factory.UnregisterLock(&b));
  EXPECT_TRUE(factory.RegisterLock(&b, "second", 7));  // so its destructor finds it
}

// Covers the refusals: an empty registry first, then a list in which neither the name nor the
// address matches. The second entry has mask 0 and is therefore looked up by address. Afterwards
// nothing is watched and there is no checker to disable.
TEST(LockFactory, EnableRefusesWithoutLocksOrMatches) {
  CLockFactoryImpl factory(nullptr);
  EXPECT_FALSE(factory.EnableDeadLockCheckAll(nullptr));  // empty registry

  CServiceLock lock(&factory, "known", 5);
  LockWatch watch[2] = {};
  std::strcpy(watch[0].name, "unknown");
  watch[0].mask = LOCK_WATCH_BY_NAME;
  watch[1].lock = reinterpret_cast<CServiceLock*>(uintptr_t{0x1234});
  testing::internal::CaptureStdout();
  EXPECT_FALSE(factory.EnableDeadLockCheck(watch, 2, nullptr));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "can't find lock when enable dead lock, lock data: ptr = 0000000000000000, name = unknown, mask = 1\n"
            "can't find lock when enable dead lock, lock data: ptr = 0000000000001234, name = , mask = 0\n");
  int count = -1;
  EXPECT_EQ(factory.GetWatchedLocks(&count), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(factory.DisableDeadLockCheck());
}

// A root of its own whose services do not exist yet; it lives, as the
// process's root does, until the process ends.
CHalcorRootImpl* FreshRoot() {
  static auto* roots = new std::vector<CHalcorRootImpl*>();  // never destroyed, like the roots
  roots->push_back(new CHalcorRootImpl());
  return roots->back();
}

// An empty list arrives as null with a count of 0, so the loop is skipped.
std::vector<std::string> WatchedNames(CLockFactory* locks) {
  int count = 0;
  LockInfo* watched = locks->GetWatchedLocks(&count);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(watched[i].name);
  locks->FreeBuffer(watched);
  return names;
}

// The two ways of enabling reach the factory's lock differently: with `all` it registers after the
// mode is set and is appended, while with a list the factory is made before the look-ups.
TEST(LockFactory, CheckerWatchesTheLockOfTheThreadFactoryItStarts) {
  for (bool all : {true, false}) {
    CLockFactory* locks = FreshRoot()->GetLockFactory();
    CServiceLock lock(locks, "first", 5);
    LockWatch watch[2] = {};
    std::strcpy(watch[0].name, "first");
    std::strcpy(watch[1].name, "CThreadFactory");
    watch[0].mask = watch[1].mask = LOCK_WATCH_BY_NAME;
    ASSERT_TRUE(all ? locks->EnableDeadLockCheckAll(nullptr) : locks->EnableDeadLockCheck(watch, 2, nullptr));
    std::vector<std::string> names = WatchedNames(locks);
    // Joins the checker before `lock` goes out of scope, so the checker cannot probe a destroyed
    // lock.
    EXPECT_TRUE(locks->DisableDeadLockCheck());
    // Sorted because the watched order follows addresses in one case and the list in the other.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"CThreadFactory", "first"})) << (all ? "all" : "list");
  }
}

TEST(LockFactory, ReportWalkSeesEveryLockItCounts) {
  zel_test::TempDir dir;
  CLockFactory* locks = FreshRoot()->GetLockFactory();
  CServiceLock lock(locks, "held", 5);
  std::atomic<bool> held{false}, release{false};
  std::thread holder([&] {
    CLockGuard hold(lock);
    held = true;
    while (!release) std::this_thread::yield();
  });
  while (!held) std::this_thread::yield();
  // The owner's name is asked of the thread factory, which this report makes.
  std::string report = ReportOf(*locks, dir);
  release = true;
  holder.join();
  // atoi stops at the carriage return after the number.
  int total = std::atoi(report.c_str() + std::strlen("total: "));
  int lines = 0;
  for (size_t at = report.find("lock: "); at != std::string::npos; at = report.find("lock: ", at + 1)) ++lines;
  // Two locks: "held" and that of the thread factory, which must be registered before the total is
  // written.
  EXPECT_EQ(total, 2) << report;
  EXPECT_EQ(lines, total) << report;
}

}  // namespace
