// A client recording bills, killed from outside at random points: after
// each kill and a new login every acknowledged bill is there once, the
// account totals are the sum of the bills and no temporary file remains,
// while a user's own hidden files beside the set's stay.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/testing/child_environment.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/login/zel_user_unclean_end.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "platform/message_box_recorder.h"
#include "platform/sys_calls.h"
#include "tables/master/tb_accounting_account.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::UserTest;

constexpr int kRuns = 20;
constexpr int kBillsPerRun = 400;
constexpr int kWaitMs = 60000;  // for the recorder's next line

// A started recorder whose standard output the test reads.
struct Recorder {
  pid_t pid = -1;
  int out = -1;
  std::string pending;  // output after the last whole line
};

// Starts the recorder in the working folder with a single-instance lock
// folder of its own (this process holds the test's), recording `bills`
// bills; with `die_at`, killed at that file call of its login (with
// `bill_file_writes`, at that write of rows into the bill file).
Recorder StartRecorder(const std::string& lock_dir, int bills = kBillsPerRun, int64_t die_at = 0,
                       bool bill_file_writes = false) {
  Recorder recorder;
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return recorder;
  zel_test::ChildEnvironment environment(lock_dir);
  std::string program = BILL_RECORDER;
  std::string count = std::to_string(bills);
  std::string die = std::to_string(die_at);
  std::string writes = "pwrite";
  char* argv[] = {program.data(), count.data(), die_at > 0 ? die.data() : nullptr,
                  die_at > 0 && bill_file_writes ? writes.data() : nullptr, nullptr};
  recorder.pid = fork();
  if (recorder.pid == 0) {
    dup2(pipe_fds[1], STDOUT_FILENO);
    execve(argv[0], argv, environment.envp());
    _exit(127);
  }
  close(pipe_fds[1]);
  recorder.out = pipe_fds[0];
  return recorder;
}

// Reads what the recorder wrote, waiting at most `wait_ms` for some; the
// whole lines go to `lines`. False at the end of its output or on timeout.
bool ReadLines(Recorder* recorder, int wait_ms, std::vector<std::string>* lines) {
  pollfd ready{recorder->out, POLLIN, 0};
  if (poll(&ready, 1, wait_ms) <= 0) return false;
  char buffer[4096];
  const ssize_t got = read(recorder->out, buffer, sizeof(buffer));
  if (got <= 0) return false;
  recorder->pending.append(buffer, static_cast<size_t>(got));
  size_t end = 0;
  while ((end = recorder->pending.find('\n')) != std::string::npos) {
    lines->push_back(recorder->pending.substr(0, end));
    recorder->pending.erase(0, end + 1);
  }
  return true;
}

// A user's notes and copies of the set's files in the set and history
// folders, shaped like temporary files (as older builds named theirs).
const char* const kUsersOwnPaths[] = {"./acc_data/S/.notes.backup", "./acc_data/S/.bill_record.dat.backup",
                                      "./acc_data/S/.accounting_account.xml.before",
                                      "./acc_data/S/history/.notes.backup"};

bool IsUsersOwn(const std::string& path) {
  return std::find(std::begin(kUsersOwnPaths), std::end(kUsersOwnPaths), path) != std::end(kUsersOwnPaths);
}

// The hidden files of the set and history folders that are no user's own:
// what a run left.
std::vector<std::string> LeftTemporaries() {
  std::vector<std::string> left;
  for (const char* folder : {"./acc_data/S", "./acc_data/S/history"}) {
    for (const std::string& name : zel_test::FolderNames(folder)) {
      const std::string path = std::string(folder) + "/" + name;
      if (name[0] == '.' && !IsUsersOwn(path)) left.push_back(path);
    }
  }
  return left;
}

// A disk that breaks at the bill file's write `broken_from` of rows into
// it and stays broken for it: that write and every later write, sync, cut,
// temporary file and rename of the bill file fail (EIO).
class BrokenBillFileDisk {
 public:
  static void Install(int64_t broken_from) {
    State().writes = 0;
    State().broken_from = broken_from;
    State().fd = -1;
    platform::SetSysCalls(&Table());
  }
  static void Remove() { platform::SetSysCalls(nullptr); }

 private:
  struct Counters {
    int64_t writes = 0;
    int64_t broken_from = 0;
    int fd = -1;
  };
  static Counters& State() {
    static Counters state;
    return state;
  }
  static const platform::SysCalls& Real() { return platform::RealSysCalls(); }
  static bool Broken() { return State().broken_from > 0 && State().writes >= State().broken_from; }
  static bool OfBillFile(const char* path) { return std::strstr(path, "bill_record.dat") != nullptr; }
  static int Fail() {
    errno = EIO;
    return -1;
  }
  static const platform::SysCalls& Table() {
    static platform::SysCalls table = [] {
      platform::SysCalls t = Real();
      t.open = [](const char* path, int flags, mode_t mode) {
        const int fd = Real().open(path, flags, mode);
        if (fd >= 0 && (flags & (O_WRONLY | O_RDWR)) != 0 && OfBillFile(path)) State().fd = fd;
        return fd;
      };
      t.pwrite = [](int fd, const void* bytes, size_t count, off_t offset) {
        if (fd == State().fd) ++State().writes;
        return fd == State().fd && Broken() ? ssize_t{Fail()} : Real().pwrite(fd, bytes, count, offset);
      };
      t.fsync = [](int fd) { return fd == State().fd && Broken() ? Fail() : Real().fsync(fd); };
      t.ftruncate = [](int fd, off_t size) {
        return fd == State().fd && Broken() ? Fail() : Real().ftruncate(fd, size);
      };
      t.mkostemp = [](char* name, int flags) {
        return Broken() && OfBillFile(name) ? Fail() : Real().mkostemp(name, flags);
      };
      t.rename = [](const char* from, const char* to) {
        return Broken() && OfBillFile(to) ? Fail() : Real().rename(from, to);
      };
      return t;
    }();
    return table;
  }
};

class UserKillTest : public UserTest {
 protected:
  // A login of the recorder, recording nothing, that dies at its file call
  // `die_at` (with `bill_file_writes`, at that write into the bill file);
  // *killed says whether it did (else it ran to its end).
  static void LogInDying(const std::string& lock_dir, int64_t die_at, bool bill_file_writes, bool* killed) {
    Recorder recorder = StartRecorder(lock_dir, 0, die_at, bill_file_writes);
    ASSERT_GT(recorder.pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(recorder.pid, &status, 0), recorder.pid);
    close(recorder.out);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    *killed = WEXITSTATUS(status) == 9;
    ASSERT_TRUE(*killed || WEXITSTATUS(status) == 0) << "exit " << WEXITSTATUS(status);
  }
  // The bills of the set, id to amount, with the book open.
  std::map<int32_t, double> StoredBills() {
    std::vector<TB_BillRecord> bills;
    user_->get_ptr_bill_record()->GetAll(&bills);
    std::map<int32_t, double> stored;
    for (const TB_BillRecord& bill : bills) stored[bill.id] = bill.money;
    return stored;
  }
  // The cash account's stored totals agree with `bills`.
  void ExpectTotalsOf(const std::map<int32_t, double>& bills) {
    double income = 0;
    double expense = 0;
    for (const auto& [id, money] : bills) (money > 0 ? income : expense) += money > 0 ? money : -money;
    const TB_AccountingAccount* cash = user_->get_ptr_accounting_ac()->FindById(1);
    const double stored_income = cash->total_income;  // a packed row: read out, not bound
    const double stored_expense = cash->total_expense;
    EXPECT_NEAR(stored_income, income, 0.001);
    EXPECT_NEAR(stored_expense, expense, 0.001);
  }
  // Logs in anew, as the next run of the program would.
  void OpenAndLogin() {
    ASSERT_EQ(finace_->open_finace("S"), 0);
    user_ = static_cast<CZELUser*>(finace_->get_zel_user());
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  }
  void LogoutAndClose() {
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->log_out(), 0);
    ASSERT_EQ(finace_->close_finace(), 0);
    user_ = nullptr;
  }
};

TEST_F(UserKillTest, ARecorderKilledAtRandomLosesNoAcknowledgedBill) {
  ASSERT_EQ(finace_->close_finace(), 0);  // the recorder holds the set alone
  user_ = nullptr;
  const std::string lock_dir = env_.dir() / "recorder_lock";
  ASSERT_TRUE(std::filesystem::create_directories(lock_dir));
  std::filesystem::create_directories("./acc_data/S/history");
  for (const char* path : kUsersOwnPaths) ASSERT_TRUE(zel_test::WriteTextFile(path, "my notes"));
  std::mt19937 random(35);
  std::map<int32_t, double> acknowledged;
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Recorder recorder = StartRecorder(lock_dir);
    ASSERT_GT(recorder.pid, 0);
    // Killed after 0 to 59 bills (0: while it logs in and replays), a
    // little later still, so that the kill lands inside a bill.
    const size_t kill_after = random() % 60;
    const useconds_t delay = random() % 3000;
    std::vector<std::string> lines;
    bool open = true;
    while (open && lines.size() < kill_after) open = ReadLines(&recorder, kWaitMs, &lines);
    usleep(delay);
    kill(recorder.pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(recorder.pid, &status, 0), recorder.pid);
    while (ReadLines(&recorder, 0, &lines)) {
    }
    close(recorder.out);
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
    for (const std::string& line : lines) {
      std::istringstream fields(line);
      int32_t id = 0;
      double money = 0;
      ASSERT_TRUE(fields >> id >> money) << line;
      EXPECT_TRUE(acknowledged.emplace(id, money).second) << "id " << id << " acknowledged twice";
    }

    OpenAndLogin();
    std::vector<TB_BillRecord> bills;
    user_->get_ptr_bill_record()->GetAll(&bills);
    std::map<int32_t, int> seen;
    std::map<int32_t, double> stored;
    double income = 0;
    double expense = 0;
    for (const TB_BillRecord& bill : bills) {
      ++seen[bill.id];
      const double money = bill.money;
      stored[bill.id] = money;
      (money > 0 ? income : expense) += money > 0 ? money : -money;
    }
    for (const auto& [id, money] : acknowledged) {
      ASSERT_EQ(seen[id], 1) << "bill " << id;
      EXPECT_EQ(stored[id], money) << "bill " << id;
    }
    const TB_AccountingAccount* cash = user_->get_ptr_accounting_ac()->FindById(1);
    EXPECT_NEAR(cash->total_income, income, 1e-6);
    EXPECT_NEAR(cash->total_expense, expense, 1e-6);
    EXPECT_EQ(LeftTemporaries(), std::vector<std::string>{});
    for (const char* path : kUsersOwnPaths) EXPECT_EQ(zel_test::ReadTextFile(path), "my notes") << path;
    LogoutAndClose();
  }
  EXPECT_GT(acknowledged.size(), 0u);
}

// Regression: a run killed before its account file was renamed owes the
// next login a recount of the totals from the bills. A login that was killed
// before it made the recount had written its own marker over the killed
// run's word: every later login said bills may be lost while every
// acknowledged bill was there, and advised a restore that would drop them.
TEST_F(UserKillTest, ALoginKilledAnywhereLeavesTheRecountAKilledRunOwes) {
  const std::string folder = "./acc_data/S";
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  for (double money : {10.0, 20.0, -5.0}) {
    BillRecord bill = zel_test::DefaultBill(money);
    ASSERT_EQ(user_->add_bill_record(&bill), 0);
  }
  LogoutAndClose();
  const std::string lock_dir = env_.dir() / "recorder_lock";
  ASSERT_TRUE(std::filesystem::create_directories(lock_dir));
  int64_t kill_points = 0;
  for (int64_t call = 1;; ++call) {
    SCOPED_TRACE("killed at file call " + std::to_string(call));
    // What a run killed in its session leaves: totals behind its bills,
    // found in agreement at its login.
    {
      CTBAccountingAccount accounts(env_.root(), nullptr);
      ASSERT_TRUE(accounts.Open("./acc_data/S/accounting_account.xml", "./acc_data/S/acc_transfer.xml"));
      ASSERT_EQ(accounts.SetTotals(1, 0, 0, 0, 0), 0);
    }
    ASSERT_TRUE(WriteUncleanEndMarker(folder));
    ASSERT_TRUE(MarkTotalsSettled(folder));
    bool killed = false;
    ASSERT_NO_FATAL_FAILURE(LogInDying(lock_dir, call, false, &killed));

    const platform::MessageBoxRecorder boxes;
    OpenAndLogin();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    const TB_AccountingAccount* cash = user_->get_ptr_accounting_ac()->FindById(1);
    const double income = cash->total_income;  // a packed row: read out, not bound
    const double expense = cash->total_expense;
    EXPECT_EQ(income, 30);
    EXPECT_EQ(expense, 5);
    EXPECT_EQ(LeftTemporaries(), std::vector<std::string>{});
    LogoutAndClose();
    if (!killed) break;
    ++kill_points;
  }
  RecordProperty("kill_points", static_cast<int>(kill_points));
  EXPECT_GT(kill_points, 20);
}

// Regression: a login killed while it wrote the bill file in place, or
// whose write failed there on a disk that stayed broken, left some rows of
// the new file beside rows of the old; the next login found the session's
// journal "partly in the bill file", asked, and by default set every bill
// of the session aside. Each is now finished in silence.
class InPlaceKillTest : public UserKillTest {
 protected:
  // A set of `bills` bills in its file, then a session of `changes` changes
  // (a seventh of them of stored bills); the next login killed at each of
  // its writes into the bill file and, with `failing`, failing there on a
  // disk that stays broken.
  void Sweep(int bills, int changes, bool failing);
};

TEST_F(InPlaceKillTest, ALoginKilledAtAnyWriteInPlaceLosesNothingAndAsksNothing) { Sweep(2000, 1000, true); }
TEST_F(InPlaceKillTest, ALoginOfALargerFileKilledAtAnyWriteInPlaceLosesNothing) { Sweep(20000, 2000, false); }

void InPlaceKillTest::Sweep(int bills, int changes, bool failing) {
  const std::string lock_dir = env_.dir() / "recorder_lock";
  ASSERT_TRUE(std::filesystem::create_directories(lock_dir));
  std::map<int32_t, double> held;
  std::vector<BillRecord> stored;
  ASSERT_EQ(finace_->close_finace(), 0);
  user_ = nullptr;
  OpenAndLogin();
  while (static_cast<int>(held.size()) < bills) {
    BillRecord bill = zel_test::DefaultBill(-0.25 * (1 + held.size() % 400));
    ASSERT_EQ(user_->add_bill_record(&bill), 0);
    held[bill.id] = bill.money;
    stored.push_back(bill);
  }
  LogoutAndClose();
  OpenAndLogin();  // the bills into the file
  LogoutAndClose();
  OpenAndLogin();
  // A seventh of the session's changes are of stored bills, each changed
  // twice; every tenth bill it adds is changed after.
  const int changed = changes / 7;
  for (int i = 0; i < changed; ++i) {
    BillRecord& bill = stored[static_cast<size_t>(i / 2) * stored.size() / changed];
    bill.money -= 1;
    bill.t_last_modify = 0;
    ASSERT_EQ(user_->update_bill_record(&bill), 0);
    held[bill.id] = bill.money;
  }
  for (int i = changed; i < changes; ++i) {
    BillRecord bill = zel_test::DefaultBill(-1.0 - i % 50);
    ASSERT_EQ(user_->add_bill_record(&bill), 0);
    if (i % 10 == 0) {
      bill.money -= 0.5;
      bill.t_last_modify = 0;
      ASSERT_EQ(user_->update_bill_record(&bill), 0);
    }
    held[bill.id] = bill.money;
    stored.push_back(bill);
  }
  LogoutAndClose();
  std::filesystem::remove_all("./before_login");
  std::filesystem::copy("./acc_data/S", "./before_login", std::filesystem::copy_options::recursive);
  int64_t kill_points = 0;
  for (int64_t write = 1;; ++write) {
    SCOPED_TRACE("killed at its write " + std::to_string(write) + " into the bill file");
    std::filesystem::remove_all("./acc_data/S");
    std::filesystem::copy("./before_login", "./acc_data/S", std::filesystem::copy_options::recursive);
    bool killed = false;
    ASSERT_NO_FATAL_FAILURE(LogInDying(lock_dir, write, true, &killed));
    const platform::MessageBoxRecorder boxes;
    OpenAndLogin();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    ASSERT_EQ(StoredBills(), held);
    ExpectTotalsOf(held);
    LogoutAndClose();
    if (!killed) break;
    ++kill_points;
    if (!failing) continue;
    // The same write failing, on a disk that stays broken: that login
    // fails and says so, and the next one is as quiet as after a kill.
    std::filesystem::remove_all("./acc_data/S");
    std::filesystem::copy("./before_login", "./acc_data/S", std::filesystem::copy_options::recursive);
    ASSERT_EQ(finace_->open_finace("S"), 0);
    user_ = static_cast<CZELUser*>(finace_->get_zel_user());
    {
      const platform::MessageBoxRecorder failed;
      BrokenBillFileDisk::Install(write);
      EXPECT_NE(user_->login(nullptr, "admin", "pw"), 0);
      BrokenBillFileDisk::Remove();
      ASSERT_EQ(failed.Texts().size(), 1u);
      EXPECT_NE(failed.Texts()[0].find("无法写入"), std::string::npos) << failed.Texts()[0];
    }
    ASSERT_EQ(finace_->close_finace(), 0);
    user_ = nullptr;
    const platform::MessageBoxRecorder after_failure;
    OpenAndLogin();
    EXPECT_EQ(after_failure.Texts(), std::vector<std::string>{});
    ASSERT_EQ(StoredBills(), held);
    ExpectTotalsOf(held);
    LogoutAndClose();
  }
  RecordProperty("kill_points_" + std::to_string(bills), static_cast<int>(kill_points));
  EXPECT_GE(kill_points, changes / 14);
}

}  // namespace
