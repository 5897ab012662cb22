/*
 * Tests the proxy invoker with real threads of the test root's factory. RecordCall notes value,
 * thread name and thread id of each call, and the tests poll the recorder before they compare. A
 * holding call blocks the proxy thread while more calls are queued, which forces them into one
 * batch and makes the order after a nested or a throwing call predictable.
 */
#include "host/frame/biz_fa_proxy_invoker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/api/thread_factory.h"
#include "host/testing/test_root.h"
#include "host/threads/thread_factory_impl.h"
#include "platform/thread_id.h"
#include "platform/ticks.h"
#include "tools/testing/test_support.h"

namespace {

// The three vectors grow together under the mutex, so one index describes the same call in each of
// them.
struct Recorder {
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::string> thread_names;
  std::vector<uint32_t> thread_ids;
  std::atomic<int> running{0};
  bool overlapped = false;
  CHalcorRoot* root = nullptr;
  CBizFAProxyInvoker* invoker = nullptr;

  size_t Count() {
    std::lock_guard<std::mutex> hold(mutex);
    return order.size();
  }
};

void RecordCall(intptr_t user, intptr_t a1, intptr_t a2) {
  Recorder* rec = reinterpret_cast<Recorder*>(user);
  // fetch_add gives the count before this call, so anything but 0 means another recorded call is
  // still running.
  if (rec->running.fetch_add(1) != 0) rec->overlapped = true;
  char name[64] = "";
  uint32_t id = static_cast<uint32_t>(platform::CurrentThreadId());
  rec->root->GetThreadFactory()->GetThreadName(id, name);
  {
    std::lock_guard<std::mutex> hold(rec->mutex);
    rec->order.push_back(static_cast<int>(a1 + a2));
    rec->thread_names.push_back(name);
    rec->thread_ids.push_back(id);
  }
  rec->running.fetch_sub(1);
}

// Holds the proxy thread until the test lets it go, so that the calls handed
// over meanwhile form one batch.
std::atomic<bool> g_hold_proxy{false};
void HoldProxy(intptr_t, intptr_t, intptr_t) {
  while (g_hold_proxy) platform::SleepMs(1);
}

// Hands over one more call from inside a running call.
void CallAgain(intptr_t user, intptr_t, intptr_t) {
  Recorder* rec = reinterpret_cast<Recorder*>(user);
  RecordCall(user, 1000, 0);
  // The invoker runs batches without its lock, so this only queues the call and returns at once.
  rec->invoker->Call(&RecordCall, user, 2000, 0, 0);
}

void ThrowingCall(intptr_t, intptr_t, intptr_t) { throw std::runtime_error("call failed"); }

// Gives up after 10 seconds, so a lost call fails the test instead of hanging it.
bool WaitFor(Recorder& rec, size_t count) {
  uint64_t deadline = platform::TickCountMs() + 10000;
  while (rec.Count() < count && platform::TickCountMs() < deadline) platform::SleepMs(5);
  return rec.Count() >= count;
}

TEST(BizFAProxyInvoker, RunsQueuedCallsInOrderOnTheProxyThread) {
  static Recorder rec;  // calls may still read it after the test's end
  rec.root = zel_test::TestRoot();
  ASSERT_NE(rec.root, nullptr);
  // Constructed after the recorder and therefore destroyed before it: the destructor joins the
  // proxy thread while the recorder still exists.
  static CBizFAProxyInvoker invoker(rec.root);
  rec.invoker = &invoker;
  // Each Call answers the running total, so the call with i = 0 gives 1.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(invoker.Call(&RecordCall, reinterpret_cast<intptr_t>(&rec), i, 0, 0), i + 1);
  ASSERT_TRUE(WaitFor(rec, 100));
  EXPECT_FALSE(rec.overlapped);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(rec.order[i], i);
    EXPECT_EQ(rec.thread_names[i], "CBizFAProxyInvoker::__Thread_ProxyExecute");
  }

  // Separate calls get numbered threads of their own.
  invoker.Call(&RecordCall, reinterpret_cast<intptr_t>(&rec), 500, 0, 1);
  // Waiting for the first separate call before making the second fixes their places at 100 and 101
  // in the vectors.
  ASSERT_TRUE(WaitFor(rec, 101));
  invoker.Call(&RecordCall, reinterpret_cast<intptr_t>(&rec), 501, 0, 1);
  ASSERT_TRUE(WaitFor(rec, 102));
  // The number comes from a process-wide counter, so these names hold only if no earlier test in
  // the process made separate calls.
  EXPECT_EQ(rec.thread_names[100], "CBizFAProxyInvoker::__Thread_SingleExecute - 1");
  EXPECT_EQ(rec.thread_names[101], "CBizFAProxyInvoker::__Thread_SingleExecute - 2");

  // A call handed over from inside a call runs after the running batch.
  g_hold_proxy = true;
  invoker.Call(&HoldProxy, 0, 0, 0, 0);
  platform::SleepMs(50);  // the proxy thread takes the holding call alone
  invoker.Call(&CallAgain, reinterpret_cast<intptr_t>(&rec), 0, 0, 0);
  invoker.Call(&RecordCall, reinterpret_cast<intptr_t>(&rec), 1500, 0, 0);
  g_hold_proxy = false;
  // 102 calls were recorded before; CallAgain, the 1500 call and the nested 2000 call add three.
  // HoldProxy records nothing.
  ASSERT_TRUE(WaitFor(rec, 105));
  std::lock_guard<std::mutex> hold(rec.mutex);
  // 1000 and 1500 share a batch. 2000 is queued while that batch runs and so has to wait for the
  // next one, although it was handed over before 1500 ran.
  EXPECT_EQ(std::vector<int>(rec.order.begin() + 102, rec.order.end()), (std::vector<int>{1000, 1500, 2000}));
}

TEST(BizFAProxyInvoker, ThrowingCallEndsOnlyItsThreadAndTheCallsAfterItRun) {
  zel_test::TempDir dir;
  static Recorder rec;
  rec.root = zel_test::TestRoot();
  ASSERT_NE(rec.root, nullptr);
  static CBizFAProxyInvoker invoker(rec.root);
  intptr_t user = reinterpret_cast<intptr_t>(&rec);
  invoker.Call(&RecordCall, user, 1, 0, 0);
  ASSERT_TRUE(WaitFor(rec, 1));

  // The throwing call and the one after it arrive in one batch.
  g_hold_proxy = true;
  invoker.Call(&HoldProxy, 0, 0, 0, 0);
  platform::SleepMs(50);
  invoker.Call(&ThrowingCall, 0, 0, 0, 0);
  invoker.Call(&RecordCall, user, 2, 0, 0);
  g_hold_proxy = false;
  // The value 2 can only arrive if the rest of the batch was passed on, because the thread that
  // took it ended with the exception.
  ASSERT_TRUE(WaitFor(rec, 2));
  invoker.Call(&RecordCall, user, 3, 0, 0);
  ASSERT_TRUE(WaitFor(rec, 3));

  std::lock_guard<std::mutex> hold(rec.mutex);
  EXPECT_EQ(rec.order, (std::vector<int>{1, 2, 3}));
  // The first call ran on the original proxy thread, the one that the throwing call ends.
  uint32_t ended = rec.thread_ids[0];
  EXPECT_NE(rec.thread_ids[1], ended);
  // One successor takes over for good; later calls do not get a new thread each.
  EXPECT_EQ(rec.thread_ids[2], rec.thread_ids[1]);
  EXPECT_EQ(rec.thread_names[1], "CBizFAProxyInvoker::__Thread_ProxyExecute");

  // The thread report no longer lists the ended thread; its successor is there.
  CThreadFactory* threads = rec.root->GetThreadFactory();
  EXPECT_FALSE(threads->IsThreadRegistered(ended));
  std::vector<ThreadInfo> history = static_cast<CThreadFactoryImpl*>(threads)->History();
  auto record = std::find_if(history.begin(), history.end(), [&](const ThreadInfo& info) { return info.id == ended; });
  ASSERT_NE(record, history.end());
  // The history keeps a record of the ended thread, now with an exit time, although the thread is
  // no longer registered.
  EXPECT_NE(record->exited, 0);
  std::string path = dir / "threads.txt";
  ASSERT_TRUE(threads->ShowReport(path.c_str(), 0, 0));
  std::string report = zel_test::ReadTextFile(path);
  char line[128];
  // Id and name are padded so that the text matches a whole report entry; the widths must follow
  // the report's own format.
  std::snprintf(line, sizeof(line), "thread: %-8d%-48s", static_cast<int>(ended), rec.thread_names[0].c_str());
  EXPECT_EQ(report.find(line), std::string::npos) << report;
  std::snprintf(line, sizeof(line), "thread: %-8d%-48s", static_cast<int>(rec.thread_ids[1]),
                rec.thread_names[1].c_str());
  EXPECT_NE(report.find(line), std::string::npos) << report;
}

}  // namespace
