/*
 * Checks how bill files are loaded through CTBBillRecord::Open and LoadBillRecordFile, with files
 * that are sorted, shuffled, empty, cut short or missing. The loading tests write bytes into a
 * temporary directory, load them, then compare the bills in memory and the bytes left on disk,
 * because a load may rewrite the file. Two tests disturb that rewrite at successive file calls:
 * one makes calls fail, the other forks a child whose system call table kills it. Both accept only
 * the original bytes or rows in id order afterwards.
 */
#include "tables/bill_file/bill_record_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>

#include "platform/sys_calls.h"
#include "platform/testing/fault_injection.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/testing/bill_file_fixture.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::BillBytes;
using zel_test::BillsOfBytes;
using zel_test::ReadBytes;
using zel_test::ShuffledBills;
using zel_test::WriteBytes;

// The loader copies fields straight out of file bytes by offsetof, so a member that moves or
// changes size would misread files already on disk while still compiling. Checking every offset
// also catches two members swapped within an unchanged total of 92.
TEST(BillRecordFile, RowLayoutIsThe92ByteRecordOfTheFile) {
  EXPECT_EQ(sizeof(TB_BillRecord), 92u);
  // clang-format off
  const struct { const char* field; size_t offset, expected; } cases[] = {
      {"id", offsetof(TB_BillRecord, id), 0},           {"day_idx", offsetof(TB_BillRecord, day_idx), 4},
      {"project", offsetof(TB_BillRecord, project), 8}, {"person", offsetof(TB_BillRecord, person), 12},
      {"accounting_account", offsetof(TB_BillRecord, accounting_account), 16},
      {"bill_type", offsetof(TB_BillRecord, bill_type), 20}, {"money", offsetof(TB_BillRecord, money), 24},
      {"color", offsetof(TB_BillRecord, color), 32},    {"t_time", offsetof(TB_BillRecord, t_time), 36},
      {"comment", offsetof(TB_BillRecord, comment), 40}, {"entity_flag", offsetof(TB_BillRecord, entity_flag), 72},
      {"t_create", offsetof(TB_BillRecord, t_create), 76}, {"create_by", offsetof(TB_BillRecord, create_by), 80},
      {"t_last_modify", offsetof(TB_BillRecord, t_last_modify), 84},
      {"last_modify_by", offsetof(TB_BillRecord, last_modify_by), 88},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(c.offset, c.expected) << c.field;
}

// Rows sorted by id, as bytes, for comparing files whatever their order.
std::vector<std::string> SortedRows(const std::string& bytes) {
  // Rows are compared as whole 92-byte strings, so the result is not in numeric id order. It only
  // has to be the same for two files holding the same rows, repeats included.
  std::vector<std::string> rows;
  // The bound drops a trailing partial row: 230 bytes give the rows at 0 and 92 and ignore the
  // last 46. Callers that care about the tail must compare sizes as well.
  for (size_t at = 0; at + 92 <= bytes.size(); at += 92) rows.push_back(bytes.substr(at, 92));
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Equal neighbouring ids pass, since the check is for no descent rather than strict ascent.
bool AscendingById(const std::vector<TB_BillRecord>& bills) {
  return std::is_sorted(bills.begin(), bills.end(),
                        [](const TB_BillRecord& a, const TB_BillRecord& b) { return a.id < b.id; });
}

TEST(BillRecordFile, ShuffledFileLoadsTheLiveBillsOfTheProjectsAndIsLeftSorted) {
  zel_test::TempDir dir;
  const std::string path = dir / "bill_record.dat";
  const std::vector<TB_BillRecord> bills = ShuffledBills(100000, 20, 7);  // 5,000 deleted
  const std::string original = BillBytes(bills);
  ASSERT_TRUE(WriteBytes(path, original));

  CTBBillRecord table(nullptr);
  // Passed in descending order on purpose: the loader finds projects by binary search, so Open has
  // to sort the list, and the caller's own vector shows it.
  std::vector<int32_t> projects = {2, 1};
  ASSERT_TRUE(table.Open(path, &projects));
  EXPECT_EQ(projects, (std::vector<int32_t>{1, 2}));

  std::vector<TB_BillRecord> expected;
  for (const TB_BillRecord& bill : bills) {
    if ((bill.entity_flag & FLAG_IS_DELETED) == 0 && bill.project != 3) expected.push_back(bill);
  }
  // The bills were shuffled, while the table returns them by ascending id, so the expectation
  // needs the same order before the bytes are compared.
  std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  std::vector<TB_BillRecord> loaded;
  ASSERT_EQ(table.GetAll(&loaded), static_cast<int32_t>(expected.size()));
  EXPECT_EQ(BillBytes(loaded), BillBytes(expected));

  const std::string after = ReadBytes(path);
  // 100,000 rows of 92 bytes: deleted rows and those of project 3 are left out of the table but
  // must stay in the file.
  EXPECT_EQ(after.size(), 9200000u);
  EXPECT_TRUE(AscendingById(BillsOfBytes(after)));
  EXPECT_EQ(SortedRows(after), SortedRows(original));
}

// The file is read a block of rows at a time: deleted rows and rows of
// other projects at a block's edges are left out, and a row out of id order
// in a later block leaves none of the rows appended before it (they would
// be loaded twice once the sorted file is read).
TEST(BillRecordFile, RowsAreAppendedBlockByBlockAndAnOrderBreakLoadsTheSortedFileOnce) {
  std::vector<TB_BillRecord> bills;
  for (int32_t id = 1; id <= 10000; ++id) {
    // Id 4097 opens the second block of 4096 rows and gets project 3, as does every multiple of
    // 97; the other ids alternate between projects 1 and 2.
    TB_BillRecord bill = zel_test::MakeBill(id, id % 97 == 0 || id == 4097 ? 3 : 1 + id % 2, 1000 + id, id);
    // The remainder test marks ids 1, 4096, 4097, 8192 and 8193, which are the first and last rows
    // of the full blocks and the first of the third. Multiples of 13 break up the runs inside the
    // blocks.
    if (id % 4096 <= 1 || id % 13 == 0) bill.entity_flag |= FLAG_IS_DELETED;
    bills.push_back(bill);
  }
  // Its id is above all those in the file, so it also shows that the order check and the largest
  // id look at the file's rows alone, and that discarding a partial load stops at what was there
  // before.
  const TB_BillRecord kept = zel_test::MakeBill(20000, 1, 1, 1);  // in the table before the file is read
  std::vector<TB_BillRecord> expected = {kept};
  for (const TB_BillRecord& bill : bills) {
    if ((bill.entity_flag & FLAG_IS_DELETED) == 0 && bill.project != 3) expected.push_back(bill);
  }
  const struct {
    const char* name;
    // Swapping 4095 puts id 4097 last in the first block and 4096 first in the second, so the
    // break shows only if the previous id is carried between blocks. Swapping 9000 breaks the
    // third block, after two whole blocks have been appended.
    size_t swapped;  // rows swapped with the next one; 0 for none
  } kCases[] = {{"in order", 0}, {"out of order across two blocks", 4095}, {"out of order in the third block", 9000}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    zel_test::TempDir dir;
    const std::string path = dir / "bill_record.dat";
    std::vector<TB_BillRecord> rows = bills;
    if (c.swapped != 0) std::swap(rows[c.swapped], rows[c.swapped + 1]);
    ASSERT_TRUE(WriteBytes(path, BillBytes(rows)));
    std::vector<TB_BillRecord> out = {kept};
    int32_t largest = -1;
    ASSERT_TRUE(tables::LoadBillRecordFile(path, {1, 2}, &out, &largest));
    EXPECT_EQ(BillBytes(out), BillBytes(expected));
    EXPECT_EQ(largest, 10000);
    EXPECT_EQ(ReadBytes(path), BillBytes(bills));  // left or made sorted
  }
}

TEST(BillRecordFile, EmptyMissingAndPartialFiles) {
  zel_test::TempDir dir;
  CTBBillRecord table(nullptr);
  std::vector<int32_t> projects = {1};
  EXPECT_FALSE(table.Open(dir / "missing.dat", &projects));
  ASSERT_TRUE(WriteBytes(dir / "empty.dat", ""));
  EXPECT_TRUE(table.Open(dir / "empty.dat", &projects));
  EXPECT_EQ(table.Count(), 0);

  // Two rows out of order and half a row: the rows are sorted, the tail kept.
  const std::string tail(46, '\x5A');
  // Two rows and 46 bytes make 230 bytes. Id 9 before id 4 forces the rewrite, after which the
  // second original row comes first and the tail still starts at 184.
  const std::string bytes = BillBytes({zel_test::MakeBill(9, 1, 100, 1), zel_test::MakeBill(4, 1, 100, 1)}) + tail;
  ASSERT_TRUE(WriteBytes(dir / "partial.dat", bytes));
  ASSERT_TRUE(table.Open(dir / "partial.dat", &projects));
  EXPECT_EQ(table.Count(), 2);
  const std::string after = ReadBytes(dir / "partial.dat");
  ASSERT_EQ(after.size(), bytes.size());
  EXPECT_EQ(after.substr(0, 92), bytes.substr(92, 92));
  EXPECT_EQ(after.substr(184), tail);
}

TEST(BillRecordFile, EveryFailingCallLeavesTheOldFileOrTheSortedOne) {
  zel_test::TempDir dir;
  const std::string path = dir / "bill_record.dat";
  const std::string original = BillBytes(ShuffledBills(300, 10, 3));
  std::string sorted;
  {
    // An undisturbed open yields the sorted bytes that the sweep below compares against.
    ASSERT_TRUE(WriteBytes(path, original));
    CTBBillRecord table(nullptr);
    std::vector<int32_t> projects = {1, 2, 3};
    ASSERT_TRUE(table.Open(path, &projects));
    sorted = ReadBytes(path);
  }
  int32_t loaded_when_ok = -1;
  const int64_t points = zel_test::SweepFailures(
      EIO,
      [&] {
        WriteBytes(path, original);
        CTBBillRecord table(nullptr);
        std::vector<int32_t> projects = {1, 2, 3};
        const bool opened = table.Open(path, &projects);
        if (opened) loaded_when_ok = table.Count();
        return opened;
      },
      [&](int64_t call, bool opened) {
        const std::string now = ReadBytes(path);
        EXPECT_TRUE(now == original || now == sorted) << "failing call " << call;
        // Success implies the sorted file, because the loader gives up when the replacement fails.
        // A failed open may leave either one, so nothing more is asked of it.
        if (opened) {
          EXPECT_EQ(now, sorted) << "failing call " << call;
        }
      });
  EXPECT_GT(points, 5);
  // 300 bills less the 30 deleted ones, with all three projects chosen. A value still at -1 would
  // mean no run succeeded.
  EXPECT_EQ(loaded_when_ok, 270);
}

// Kills the process at its n-th file-layer call, from inside the call.
std::atomic<int64_t> g_calls{0};
// Calls are numbered from 1, so 0 matches none of them.
int64_t g_kill_at = 0;
void DieAtChosenCall() {
  // The signal comes before the real call is made, so killing at call 3 leaves the effects of
  // calls 1 and 2 only. SIGKILL cannot be caught, so no destructor or cleanup runs.
  if (g_calls.fetch_add(1) + 1 == g_kill_at) raise(SIGKILL);
}
// The wrappers forward to the real table, not the installed one, which would lead back into
// themselves.
const platform::SysCalls& Real() { return platform::RealSysCalls(); }
// clang-format off
const platform::SysCalls kKilling = {
    .open = [](const char* p, int f, mode_t m) { DieAtChosenCall(); return Real().open(p, f, m); },
    .close = [](int fd) { DieAtChosenCall(); return Real().close(fd); },
    .read = [](int fd, void* b, size_t n) { DieAtChosenCall(); return Real().read(fd, b, n); },
    .pread = [](int fd, void* b, size_t n, off_t o) { DieAtChosenCall(); return Real().pread(fd, b, n, o); },
    .write = [](int fd, const void* b, size_t n) { DieAtChosenCall(); return Real().write(fd, b, n); },
    .pwrite = [](int fd, const void* b, size_t n, off_t o) { DieAtChosenCall(); return Real().pwrite(fd, b, n, o); },
    .lseek = [](int fd, off_t o, int w) { DieAtChosenCall(); return Real().lseek(fd, o, w); },
    .fsync = [](int fd) { DieAtChosenCall(); return Real().fsync(fd); },
    .fstat = [](int fd, struct stat* s) { DieAtChosenCall(); return Real().fstat(fd, s); },
    .stat_path = [](const char* p, struct stat* s) { DieAtChosenCall(); return Real().stat_path(p, s); },
    .fchmod = [](int fd, mode_t m) { DieAtChosenCall(); return Real().fchmod(fd, m); },
    .rename = [](const char* a, const char* b) { DieAtChosenCall(); return Real().rename(a, b); },
    .rename_new = [](const char* a, const char* b) { DieAtChosenCall(); return Real().rename_new(a, b); },
    .unlink = [](const char* p) { DieAtChosenCall(); return Real().unlink(p); },
    .mkostemp = [](char* t, int f) { DieAtChosenCall(); return Real().mkostemp(t, f); },
    .ftruncate = [](int fd, off_t s) { DieAtChosenCall(); return Real().ftruncate(fd, s); },
    .fallocate = [](int fd, off_t o, off_t n) { DieAtChosenCall(); return Real().fallocate(fd, o, n); },
    .mmap = [](void* a, size_t n, int p, int f, int fd, off_t o) { DieAtChosenCall(); return Real().mmap(a, n, p, f, fd, o); },
    .munmap = [](void* a, size_t n) { DieAtChosenCall(); return Real().munmap(a, n); },
    .msync = [](void* a, size_t n, int f) { DieAtChosenCall(); return Real().msync(a, n, f); },
    .flock = [](int fd, int op) { DieAtChosenCall(); return Real().flock(fd, op); },
};
// clang-format on

// Opens the table in a child killed at its `kill_at`-th file call; answers
// the child's wait status.
int OpenInChildKilledAt(const std::string& path, int64_t kill_at) {
  // The child gets its own copy of g_calls. The parent never installs the killing table, so its
  // count stays 0 and each child starts numbering afresh.
  const pid_t child = fork();
  if (child == 0) {
    g_kill_at = kill_at;
    platform::SetSysCalls(&kKilling);
    CTBBillRecord table(nullptr);
    std::vector<int32_t> projects = {1, 2, 3};
    // _exit skips exit handlers and stdio flushing, which would otherwise repeat work inherited
    // from the parent test process.
    _exit(table.Open(path, &projects) ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(BillRecordFile, SigkillDuringTheSortLeavesExactlyTheOriginalRecords) {
  zel_test::TempDir dir;
  const std::string path = dir / "bill_record.dat";
  const std::string original = BillBytes(ShuffledBills(20000, 20, 11));
  int killed = 0;
  // The loop has no bound of its own: it ends once kill_at exceeds the number of calls an open
  // makes and the child exits normally.
  for (int64_t kill_at = 1;; ++kill_at) {
    // Written afresh each round, since an earlier child may have finished the replacement and a
    // sorted file would skip the path under test.
    ASSERT_TRUE(WriteBytes(path, original));
    const int status = OpenInChildKilledAt(path, kill_at);
    const std::string now = ReadBytes(path);
    // Needed beside the row comparison, which would overlook stray bytes of a partial row.
    ASSERT_EQ(now.size(), original.size()) << "killed at call " << kill_at;
    EXPECT_TRUE(now == original || AscendingById(BillsOfBytes(now))) << "killed at call " << kill_at;
    EXPECT_EQ(SortedRows(now), SortedRows(original)) << "killed at call " << kill_at;
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0);
      break;
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ++killed;
    // Stops the test if the child never gets to exit by itself.
    ASSERT_LT(kill_at, 1000);
  }
  // Guards against passing without having interrupted anything, as when the file calls bypass the
  // installed table.
  EXPECT_GT(killed, 5);
}

}  // namespace
