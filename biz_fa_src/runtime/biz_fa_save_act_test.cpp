// The business logs: which files the log flags write, the lock and log names
// of each object, the line rules, the debug marker, and the reference count
// that ends an object.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "biz_fa_src/runtime/biz_fa_module.h"
#include "biz_fa_src/runtime/biz_log_files.h"
#include "biz_fa_src/runtime/ref_ptr.h"
#include "biz_fa_src/testing/biz_fa_test_env.h"
#include "biz_fa_src/testing/test_fa.h"
#include "host/api/lock_factory.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::CTestFA;

// Lines of `text` that contain `part`.
int CountLines(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Runs three actions (start, then add with check and oper_ok) and one
// illegal event (remove).
void RunThreeActionsAndAnIllegalEvent(CTestFA* fa) {
  fa->next[zel_test::kCheck] = zel_test::kOperOk;
  ASSERT_TRUE(fa->Start());
  ASSERT_EQ(fa->add(), 0);
  ASSERT_EQ(fa->remove(), kBizResultRefused);
}

TEST(BizFASaveAct, WithTheMarkerFlagsEveryCallReachesTheSharedAndOwnLogs) {
  zel_test::BizFATestEnv env;
  {
    CRefPtr<CTestFA> fa(new CTestFA(nullptr, CBizFASaveAct::kLogShared | CBizFASaveAct::kLogOwn));
    RunThreeActionsAndAnIllegalEvent(fa.Get());
  }  // closes the own log
  env.FlushLogs();
  const std::string all = env.Read("biz_log/all.txt");
  const std::string own = env.Read("biz_log/CTestFA-1.txt");
  const std::string err = env.Read("biz_log/err.txt");
  EXPECT_EQ(CountLines(all, ": call: "), 4) << all;
  EXPECT_EQ(CountLines(all, ": call: 0   CTestFA::biz_fa_start\r\n"), 1);
  EXPECT_EQ(CountLines(all, ": call: 2   CTestFA::oper_ok\r\n"), 1);
  EXPECT_EQ(CountLines(own, ": call: "), 4) << own;
  EXPECT_EQ(CountLines(own, ": call: 1   add\r\n"), 1);
  EXPECT_EQ(CountLines(all, ": illegal event at state: 1, CTestFA::remove\r\n"), 1);
  EXPECT_EQ(CountLines(own, ": illegal event at state: 1, remove\r\n"), 1);
  EXPECT_EQ(CountLines(err, ": illegal event at state: 1, CTestFA::remove\r\n"), 1) << err;
  EXPECT_EQ(CountLines(err, "call:"), 0);
  // Each file starts with an empty line; the log lines begin with the time text.
  EXPECT_EQ(own.substr(0, 2), "\r\n");
  EXPECT_EQ(all.substr(0, 2), "\r\n");
  ASSERT_GT(own.size(), 16u);
  EXPECT_EQ(own[4], '-');
  EXPECT_EQ(own[7], ' ');
  // Errors still reach the console writer; calls do not.
  EXPECT_EQ(env.frame()->TakePrinted(), std::vector<std::string>{"illegal event at state: 1, CTestFA::remove\n"});
}

TEST(BizFASaveAct, WithoutTheMarkerOnlyErrorLinesAreWritten) {
  zel_test::BizFATestEnv env;
  {
    CRefPtr<CTestFA> fa(new CTestFA(nullptr, 0));
    RunThreeActionsAndAnIllegalEvent(fa.Get());
    fa->Log("a line %d", 1);
    fa->LogError("broken %s", "thing");
  }
  env.FlushLogs();
  EXPECT_EQ(zel_test::FolderNames(env.dir() / "biz_log"), std::vector<std::string>{"err.txt"});
  const std::string err = env.Read("biz_log/err.txt");
  EXPECT_EQ(CountLines(err, "\tbroken thing\r\n"), 1) << err;
  EXPECT_EQ(CountLines(err, "illegal event"), 0);
  EXPECT_EQ(env.frame()->TakePrinted(), std::vector<std::string>{"illegal event at state: 1, CTestFA::remove\n"});
}

TEST(BizFASaveAct, LogLinesGoWhereTheFlagsSay) {
  zel_test::BizFATestEnv env;
  {
    CRefPtr<CTestFA> fa(new CTestFA(nullptr, CBizFASaveAct::kLogShared | CBizFASaveAct::kLogOwn));
    fa->Log("plain %d", 7);
    fa->LogError("bad %d\n", 8);
  }
  env.FlushLogs();
  const std::string all = env.Read("biz_log/all.txt");
  const std::string own = env.Read("biz_log/CTestFA-1.txt");
  const std::string err = env.Read("biz_log/err.txt");
  EXPECT_EQ(CountLines(all, "\tplain 7\r\n"), 1) << all;
  EXPECT_EQ(CountLines(own, "\tplain 7\r\n"), 1) << own;
  EXPECT_EQ(CountLines(all, "error at time: "), 1);
  EXPECT_EQ(CountLines(all, "\tbad 8\r\n"), 1);
  EXPECT_EQ(CountLines(own, "error at time: "), 1);
  EXPECT_EQ(CountLines(err, "\tbad 8\r\n"), 1);
  EXPECT_EQ(CountLines(err, "error at time: "), 0);
  EXPECT_EQ(CountLines(err, "plain"), 0);
}

struct LineCase {
  size_t room;
  std::string text;
  std::string line;
};

TEST(BizFASaveAct, LogLinesAreCutThenEndedByCarriageReturnAndLineFeed) {
  const LineCase cases[] = {
      {5117, "abc", "abc\r\n"},
      {5117, "abc\n", "abc\r\n"},
      {5117, "abc\r\n", "abc\r\n"},
      {5117, "", "\r\n"},
      {5117, "\n", "\r\n"},
      {5117, std::string(6000, 'x'), std::string(5116, 'x') + "\r\n"},
      {8189, std::string(8188, 'y') + "\n", std::string(8188, 'y') + "\r\n"},
  };
  for (const LineCase& c : cases) {
    auto format = [&](const char* fmt, ...) {
      va_list args;
      va_start(args, fmt);
      std::string line = FormatBizLogLine(c.room, fmt, args);
      va_end(args);
      return line;
    };
    EXPECT_EQ(format("%s", c.text.c_str()), c.line) << c.text.size();
  }
}

TEST(BizFASaveAct, TwoObjectsOfOneClassGetTheirOwnLockAndLog) {
  zel_test::BizFATestEnv env;
  CRefPtr<CTestFA> first(new CTestFA(nullptr, CBizFASaveAct::kLogOwn));
  CRefPtr<CTestFA> second(new CTestFA(nullptr, CBizFASaveAct::kLogOwn));
  EXPECT_EQ(first->GetInstanceId(), 1);
  EXPECT_EQ(second->GetInstanceId(), 2);
  std::vector<std::string> names;
  int count = 0;
  CLockFactory* locks = zel_test::TestRoot()->GetLockFactory();
  LockInfo* infos = locks->GetLocks(&count);
  for (int i = 0; i < count; ++i) {
    if (infos[i].lock == &first->GetLock() || infos[i].lock == &second->GetLock()) names.push_back(infos[i].name);
  }
  locks->FreeBuffer(infos);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"CTestFA-1", "CTestFA-2"}));
  ASSERT_TRUE(first->Start());
  ASSERT_TRUE(second->Start());
  first.Release();
  second.Release();
  EXPECT_EQ(zel_test::FolderNames(env.dir() / "biz_log"), (std::vector<std::string>{"CTestFA-1.txt", "CTestFA-2.txt"}));
}

TEST(BizFASaveAct, OwnLogStartsAfreshForEveryObject) {
  zel_test::BizFATestEnv env;
  ASSERT_EQ(mkdir((env.dir() / "biz_log").c_str(), 0755), 0);
  ASSERT_TRUE(zel_test::WriteTextFile(env.dir() / "biz_log/CTestFA-1.txt", "old run\r\n"));
  {
    CRefPtr<CTestFA> fa(new CTestFA(nullptr, CBizFASaveAct::kLogOwn));
    ASSERT_TRUE(fa->Start());
  }
  const std::string own = env.Read("biz_log/CTestFA-1.txt");
  EXPECT_EQ(own.find("old run"), std::string::npos);
  EXPECT_EQ(CountLines(own, "biz_fa_start"), 1);
}

// Runs `body` in a child process and waits for it; its wait status.
int InChild(const std::function<void()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    body();
    _exit(0);
  }
  int status = -1;
  waitpid(child, &status, 0);
  return status;
}

// Regression: with the logs on, an object's own log was closed only when
// the object was destroyed, and the client ends (quick_exit) with its
// business objects alive, so its own logs ended in 512 KiB of zero bytes
// after every run; a killed run's were never cut either. Whether a run
// ends as the client ends or is killed (and the next run starts), every
// log ends at its last line.
TEST(BizFASaveAct, EveryLogEndsAtItsLastLineWhenTheRunIsOver) {
  const struct {
    const char* how;
    bool killed;
  } cases[] = {{"ended as the client ends", false}, {"killed, then started again", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    zel_test::BizFATestEnv env;
    const int status = InChild([&c] {
      // Kept alive to the end, as the client's objects are.
      CTestFA* fa = new CTestFA(nullptr, CBizFASaveAct::kLogShared | CBizFASaveAct::kLogOwn);
      fa->AddRef();
      RunThreeActionsAndAnIllegalEvent(fa);
      fa->Log("the last line");
      if (c.killed) raise(SIGKILL);
      std::quick_exit(0);
    });
    if (c.killed) {
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      // What the next run does first with the business logs.
      CutLeftoverBizLogs();
    } else {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    const std::vector<std::string> logs = zel_test::FolderNames(env.dir() / "biz_log");
    EXPECT_EQ(logs, (std::vector<std::string>{"CTestFA-1.txt", "all.txt", "err.txt"}));
    for (const std::string& name : logs) {
      const std::string text = env.Read("biz_log/" + name);
      EXPECT_EQ(text.find('\0'), std::string::npos) << name << " holds zero bytes, " << text.size() << " in all";
      EXPECT_TRUE(text.ends_with("\r\n")) << name;
    }
    EXPECT_TRUE(env.Read("biz_log/CTestFA-1.txt").ends_with("\tthe last line\r\n"));
  }
}

TEST(BizFAModule, TheMarkerFileInTheProgramFolderTurnsTheLogsOn) {
  zel_test::TempDir folder;
  EXPECT_EQ(BizLogFlagsForFolder(folder.path()), 0);
  ASSERT_TRUE(zel_test::WriteTextFile(folder / kBizDebugMarker, ""));
  EXPECT_EQ(BizLogFlagsForFolder(folder.path()), 6);
  EXPECT_EQ(BizLogFlagsForFolder(folder.path() + "/"), 6);
  EXPECT_EQ(BizLogFlagsForFolder(""), 0);
}

}  // namespace
