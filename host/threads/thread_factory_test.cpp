/*
 * Drives the registry in two settings: through the test root's factory, where CreateThread runs
 * procedures that report or throw, and through local factories on a null root, where the calling
 * thread registers itself. Records go from registration to exit and are then read back from the
 * history. The root's factory may already hold history, so checks there compare with an earlier
 * size or search by id, while a local factory starts empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "host/testing/test_root.h"
#include "host/threads/thread_factory_impl.h"
#include "platform/thread_id.h"
#include "tools/testing/test_support.h"

namespace {

// Written on the created thread and read by the test after Join.
std::atomic<bool> g_started_found{false};

// Runs on the created thread and reports its own start and exit through the root passed in `arg`.
// The 7 it returns is what ExitCode must show later.
uint32_t ReportingProc(intptr_t arg) {
  CHalcorRoot* root = reinterpret_cast<CHalcorRoot*>(arg);
  uint32_t id = static_cast<uint32_t>(platform::CurrentThreadId());
  g_started_found = root->GetThreadFactory()->ThreadStarted(id);
  root->GetThreadFactory()->ThreadExited(id);
  return 7;
}

TEST(ThreadFactory, CreatedThreadFindsItsRecordAndMovesToHistory) {
  CHalcorRoot* root = zel_test::TestRoot();
  ASSERT_NE(root, nullptr);
  auto* threads = static_cast<CThreadFactoryImpl*>(root->GetThreadFactory());
  // Longer than a record's name can be: of the 100 characters 63 must come back, which with the
  // terminator fill 64 bytes.
  std::string long_name(100, 'x');
  size_t history_before = threads->History().size();
  CThreadObject* thread = threads->CreateThread(long_name.c_str(), &ReportingProc, reinterpret_cast<intptr_t>(root));
  ASSERT_NE(thread, nullptr);
  // The join has to succeed first, since the exit code and the history record are complete only
  // after the thread has ended.
  ASSERT_TRUE(thread->Join(10000));
  EXPECT_EQ(thread->ExitCode(), 7u);
  EXPECT_TRUE(g_started_found);
  std::vector<ThreadInfo> history = threads->History();
  // One more record is right only while the history is below its limit; the record that would
  // exceed it empties the list.
  ASSERT_EQ(history.size(), history_before + 1);
  EXPECT_EQ(std::string(history.back().name), std::string(63, 'x'));
  EXPECT_EQ(history.back().id, static_cast<uint32_t>(thread->Id()));
  EXPECT_NE(history.back().started, 0);
  EXPECT_NE(history.back().exited, 0);
  EXPECT_FALSE(threads->IsThreadRegistered(history.back().id));
}

TEST(ThreadFactory, UnknownIdsChangeNothingAndHistoryEmptiesPastItsLimit) {
  CThreadFactoryImpl threads(nullptr);
  char name[64] = "untouched";
  EXPECT_FALSE(threads.ThreadStarted(999999));
  EXPECT_FALSE(threads.ThreadExited(999999));
  EXPECT_FALSE(threads.GetThreadName(999999, name));
  // A failed lookup must leave the caller's buffer as it was.
  EXPECT_STREQ(name, "untouched");
  EXPECT_TRUE(threads.History().empty());

  // The same thread registers and exits 1024 times. The history keeps a record for each exit,
  // although all of them carry one id.
  for (size_t i = 0; i < CThreadFactoryImpl::kHistoryLimit; ++i) {
    ASSERT_TRUE(threads.RegisterCurrentThread("self"));
    ASSERT_TRUE(threads.ThreadExited(static_cast<uint32_t>(platform::CurrentThreadId())));
  }
  EXPECT_EQ(threads.History().size(), CThreadFactoryImpl::kHistoryLimit);
  threads.RegisterCurrentThread("self");
  threads.ThreadExited(static_cast<uint32_t>(platform::CurrentThreadId()));
  EXPECT_TRUE(threads.History().empty());  // the 1025th empties it
  // The record that caused the emptying was not kept either, so this one lands at index 0.
  threads.RegisterCurrentThread("last");
  threads.ThreadExited(static_cast<uint32_t>(platform::CurrentThreadId()));
  ASSERT_EQ(threads.History().size(), 1u);
  EXPECT_STREQ(threads.History()[0].name, "last");
}

TEST(ThreadFactory, RegisteringAnIdAgainKeepsItsStamps) {
  CThreadFactoryImpl threads(nullptr);
  uint32_t self = static_cast<uint32_t>(platform::CurrentThreadId());
  ASSERT_TRUE(threads.RegisterCurrentThread("first"));
  // The start is stamped before the second registration; without it the check on `started` below
  // would have nothing to show.
  ASSERT_TRUE(threads.ThreadStarted(self));
  ASSERT_TRUE(threads.RegisterCurrentThread("second"));
  char name[64] = "";
  ASSERT_TRUE(threads.GetThreadName(self, name));
  EXPECT_STREQ(name, "second");
  ASSERT_TRUE(threads.ThreadExited(self));
  std::vector<ThreadInfo> history = threads.History();
  ASSERT_EQ(history.size(), 1u);
  EXPECT_STREQ(history[0].name, "second");
  EXPECT_NE(history[0].started, 0);  // the start stamp survived the second registration
  EXPECT_NE(history[0].exited, 0);
}

// Never calls ThreadExited, so the history record checked below can only come from the boundary
// around the procedure.
uint32_t ThrowingProc(intptr_t) { throw std::runtime_error("thread body failed"); }

TEST(ThreadFactory, ThreadEndingByAnExceptionEndsAloneAndIsReported) {
  CHalcorRoot* root = zel_test::TestRoot();
  ASSERT_NE(root, nullptr);
  auto* threads = static_cast<CThreadFactoryImpl*>(root->GetThreadFactory());
  CThreadObject* thread = threads->CreateThread("thrower", &ThrowingProc, 0);
  ASSERT_NE(thread, nullptr);
  ASSERT_TRUE(thread->Join(10000));
  EXPECT_EQ(thread->ExitCode(), CThreadFactoryImpl::kThreadEndedByException);
  uint32_t id = static_cast<uint32_t>(thread->Id());
  EXPECT_FALSE(threads->IsThreadRegistered(id));
  std::vector<ThreadInfo> history = threads->History();
  // Searched by id because the root's factory is shared, and its history can hold records of other
  // tests.
  auto ended = std::find_if(history.begin(), history.end(), [id](const ThreadInfo& info) { return info.id == id; });
  ASSERT_NE(ended, history.end());
  EXPECT_STREQ(ended->name, "thrower");
  EXPECT_NE(ended->exited, 0);
}

TEST(ThreadFactory, ReportCountsAndListsUnregisteredThreads) {
  zel_test::TempDir dir;
  CThreadFactoryImpl threads(nullptr);
  threads.RegisterCurrentThread("main thread");
  std::atomic<bool> stop{false};
  // Zero means that the other thread has not stored its id yet; the test spins until it has.
  std::atomic<int32_t> other_id{0};
  // Started without the factory, so the registry knows nothing of it and the report has to list it
  // as unregistered.
  std::thread other([&] {
    other_id = platform::CurrentThreadId();
    while (!stop) std::this_thread::yield();
  });
  while (other_id == 0) std::this_thread::yield();

  std::string path = dir / "threads.txt";
  ASSERT_TRUE(threads.ShowReport(path.c_str(), 1, 0));
  std::string report = zel_test::ReadTextFile(path);
  // The thread may stop only now: it had to be alive while ShowReport listed the threads.
  stop = true;
  other.join();

  EXPECT_EQ(report.rfind("total thread: ", 0), 0u) << report;
  int total = std::atoi(report.c_str() + std::strlen("total thread: "));
  // A lower bound, because the process may run more threads than the two this test knows of.
  EXPECT_GE(total, 2);
  EXPECT_NE(report.find("unknow thread: " + std::to_string(other_id.load()) + "\r\n"), std::string::npos) << report;
  char line[128];
  // The id is padded to 8 columns and the name to 48, so "main thread" (11 characters) is followed
  // by 37 spaces before " create: ".
  std::snprintf(line, sizeof(line), "thread: %-8d%-48s create: ", platform::CurrentThreadId(), "main thread");
  EXPECT_NE(report.find(line), std::string::npos) << report;
  EXPECT_FALSE(threads.ShowReport((dir / "missing/x.txt").c_str(), 0, 0));
}

}  // namespace
