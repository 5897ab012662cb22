#include "base/system/process_util.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "base/system/sys_info.h"
#include "platform/process.h"
#include "platform/ticks.h"
#include "tools/testing/test_support.h"

namespace {

bool Listed(pid_t pid, const std::string& name) {
  for (const platform::ProcessEntry& entry : platform::ListProcesses()) {
    if (entry.pid == pid && entry.name == name) return true;
  }
  return false;
}

// Waits up to 5 s for `pid` to be listed as `name`: a child started a moment
// ago may still carry its parent's name until its program is loaded.
bool ListedSoon(pid_t pid, const std::string& name) {
  for (int i = 0; i < 250; ++i) {
    if (Listed(pid, name)) return true;
    platform::SleepMs(20);
  }
  return false;
}

// The count of processes named `name` once it is `expected`, or after 5 s:
// a killed process leaves the list only once the signal took effect, which
// takes a moment on a loaded machine.
int CountSettled(const std::string& name, int expected) {
  CProcessUtil util;
  int count = util.CountProcessesByName(name.c_str());
  for (int i = 0; i < 250 && count != expected; ++i) {
    platform::SleepMs(20);
    count = util.CountProcessesByName(name.c_str());
  }
  return count;
}

// Starts `program` with `argument`, answering its id (0 on failure).
pid_t Start(const std::string& program, const char* argument) {
  ProcessInformation info{};
  return CProcessUtil().StartProcess(program.c_str(), argument, &info) ? info.process_id : 0;
}

void Reap(pid_t pid) {
  if (pid > 0) waitpid(pid, nullptr, 0);
}

TEST(ProcessUtilTest, StartsFindsWaitsForAndEndsProcesses) {
  CProcessUtil util;
  pid_t sleeper = Start("/bin/sleep", "2");
  ASSERT_GT(sleeper, 0);
  uint64_t start = platform::TickCountMs();
  EXPECT_TRUE(ListedSoon(sleeper, "sleep"));
  EXPECT_TRUE(util.IsProcessRunning(sleeper));
  EXPECT_FALSE(util.WaitProcessExit(sleeper, 0));  // sleeps once, still running
  EXPECT_TRUE(util.WaitProcessExit(sleeper, 10));
  uint64_t spent = platform::TickCountMs() - start;
  EXPECT_GE(spent, 1900u);                 // counted from a moment after the start
  EXPECT_LT(spent, 9000u);                 // it came back with the exit, not at its 10 s limit
  EXPECT_FALSE(Listed(sleeper, "sleep"));  // ended, though not yet waited for
  EXPECT_TRUE(util.WaitProcessExit(sleeper, 0));
  Reap(sleeper);
  EXPECT_FALSE(util.KillProcessById(sleeper));
  EXPECT_FALSE(util.StartProcess("/nonexistent/program", nullptr, nullptr));
}

TEST(ProcessUtilTest, ArgumentsTravelUnchangedWithoutAShell) {
  zel_test::TempDir dir;
  const std::string target = dir / "a b\"c 'd;$(x)";
  pid_t touch = Start("/usr/bin/touch", target.c_str());
  ASSERT_GT(touch, 0);
  Reap(touch);
  EXPECT_TRUE(std::ifstream(target).good());
}

TEST(ProcessUtilTest, KillsByNameOneOrAll) {
  zel_test::TempDir dir;
  const std::string name = "zel_sleep_probe_" + std::to_string(getpid());
  ASSERT_TRUE(zel_test::CopyFileTo("/bin/sleep", dir / name));
  pid_t sleepers[3];
  for (pid_t& pid : sleepers) ASSERT_GT(pid = Start(dir / name, "30"), 0);
  CProcessUtil util;
  for (int i = 0; i < 100 && util.CountProcessesByName(name.c_str()) < 3; ++i) platform::SleepMs(20);
  EXPECT_EQ(util.CountProcessesByName(name.c_str()), 3);
  EXPECT_EQ(util.CountProcessesByName(("/any/folder/" + name).c_str()), 3);
  EXPECT_NE(util.FindProcessIdByName(name.c_str()), 0);
  EXPECT_TRUE(util.KillProcessesByName(name.c_str(), false));
  EXPECT_EQ(CountSettled(name, 2), 2);
  EXPECT_TRUE(util.KillProcessesByName(name.c_str(), true));
  EXPECT_EQ(CountSettled(name, 0), 0);
  EXPECT_FALSE(util.KillProcessesByName(name.c_str(), true));
  EXPECT_EQ(util.FindProcessIdByName(name.c_str()), 0);
  for (pid_t pid : sleepers) Reap(pid);
}

// In a child process: takes the lock, holds it `hold_ms` when won; exit 0 won, 1 lost.
pid_t TryLockInChild(const std::string& name, int hold_ms) {
  pid_t child = fork();
  if (child == 0) {
    bool won = CProcessUtil().CreateSingleInstanceMutex(name.c_str(), true);
    if (won) platform::SleepMs(static_cast<uint32_t>(hold_ms));
    _exit(won ? 0 : 1);
  }
  return child;
}

int ExitCode(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProcessUtilTest, OneProcessHoldsTheSingleInstanceLock) {
  zel_test::TempDir dir;
  setenv("XDG_RUNTIME_DIR", (dir / "user").c_str(), 1);
  setenv("ZEL_INSTANCE_LOCK_DIR", (dir / "machine").c_str(), 1);
  ASSERT_EQ(mkdir((dir / "user").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((dir / "machine").c_str(), 0700), 0);
  const std::string name = "__zel_client_process__";
  pid_t first = TryLockInChild(name, 500);
  pid_t second = TryLockInChild(name, 500);
  EXPECT_EQ(ExitCode(first) + ExitCode(second), 1);  // exactly one won
  EXPECT_EQ(ExitCode(TryLockInChild(name, 0)), 0);

  CProcessUtil util;
  EXPECT_TRUE(util.CreateSingleInstanceMutex(name.c_str(), true));
  EXPECT_TRUE(util.CreateSingleInstanceMutex(name.c_str(), false));  // another name
  EXPECT_FALSE(util.CreateSingleInstanceMutex(name.c_str(), true));
  EXPECT_FALSE(util.CreateSingleInstanceMutex(name.c_str(), false));
  EXPECT_EQ(ExitCode(TryLockInChild(name, 0)), 1);
  unsetenv("XDG_RUNTIME_DIR");
  unsetenv("ZEL_INSTANCE_LOCK_DIR");
}

// A child that takes the global lock as the user `uid`, says whether it
// won on `report` ('y' or 'n') and holds it until `release` closes.
pid_t HoldGlobalLockAs(uid_t uid, const std::string& name, int report, int release, int release_end) {
  fflush(nullptr);
  const pid_t child = fork();
  if (child != 0) return child;
  close(release_end);  // else its own copy would keep `release` open
  umask(077);          // the lock file is made readable for every user all the same
  if (uid != getuid() && (setgroups(0, nullptr) != 0 || setresgid(uid, uid, uid) != 0 || setresuid(uid, uid, uid) != 0))
    _exit(2);
  const char won = CProcessUtil().CreateSingleInstanceMutex(name.c_str(), true) ? 'y' : 'n';
  if (write(report, &won, 1) != 1) _exit(3);
  char ignored;
  while (read(release, &ignored, 1) > 0) {
  }
  _exit(0);
}

// The global lock was once per user: a second user's client started and
// opened the set the first user's client had open.
TEST(ProcessUtilTest, TheGlobalLockIsOneForEveryUserOfTheMachine) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to run a child as another user";
  const uid_t nobody = 65534;
  zel_test::TempDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
  const std::string machine = dir / "machine";
  ASSERT_EQ(mkdir(machine.c_str(), 0700), 0);
  ASSERT_EQ(chmod(machine.c_str(), 01777), 0);
  setenv("ZEL_INSTANCE_LOCK_DIR", machine.c_str(), 1);
  const std::string name = "__zel_client_process__";
  // Answers what a holder as `uid` said, keeping it alive in `held`.
  struct Holder {
    pid_t pid;
    int release;
  };
  auto take = [&](uid_t uid, Holder* held) {
    int report[2], release[2];
    if (pipe2(report, O_CLOEXEC) != 0 || pipe2(release, O_CLOEXEC) != 0) return 'e';
    held->pid = HoldGlobalLockAs(uid, name, report[1], release[0], release[1]);
    held->release = release[1];
    close(report[1]);
    close(release[0]);
    char said = 'e';
    if (read(report[0], &said, 1) != 1) said = 'e';
    close(report[0]);
    return said;
  };
  auto end = [](Holder* held) {
    close(held->release);
    return ExitCode(held->pid);
  };

  Holder root_client{}, nobody_client{};
  ASSERT_EQ(take(0, &root_client), 'y');
  EXPECT_EQ(take(nobody, &nobody_client), 'n');  // while the first runs
  EXPECT_EQ(end(&nobody_client), 0);
  EXPECT_EQ(end(&root_client), 0);
  EXPECT_EQ(take(nobody, &nobody_client), 'y');  // after it ended
  EXPECT_EQ(take(0, &root_client), 'n');
  EXPECT_EQ(end(&root_client), 0);
  EXPECT_EQ(end(&nobody_client), 0);
  unsetenv("ZEL_INSTANCE_LOCK_DIR");
}

TEST(ProcessUtilTest, ErrorTexts) {
  CProcessUtil util;
  EXPECT_EQ(util.GetErrorText(2), "error:2, No such file or directory");
  EXPECT_EQ(util.GetErrorText(99999), "error:99999, this is an invalid error code");
  char small[12];
  util.GetErrorTextInto(2, small, sizeof small);
  EXPECT_STREQ(small, "error:2, No");
  EXPECT_FALSE(util.KillProcessByWindowName("any"));
  EXPECT_GE(util.GetProcessorCount(), 1);
}

std::string OsRelease(const std::string& key) {
  zel_test::TempDir dir;
  std::string output;
  zel_test::RunProgram({"/bin/sh", "-c", ". /etc/os-release && printf %s \"$" + key + "\""}, dir.path(), &output);
  return output;
}

TEST(SysInfoTest, DescribesThisMachine) {
  CSysInfo info;
  EXPECT_EQ(info.GetOsName(), OsRelease("PRETTY_NAME"));
  EXPECT_EQ(info.GetOsEdition(), OsRelease("VERSION_ID"));
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  EXPECT_EQ(info.GetComputerNameString(), host);
  EXPECT_EQ(info.GetOsInstallDate(), 0);
}

}  // namespace
