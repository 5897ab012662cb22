// The replay of a login with the file calls failing: whatever one login
// leaves, the next one ends with every acknowledged bill in the bill file
// exactly once, with its values.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/files/file_sys_util.h"
#include "biz_fa_src/user/journal/zel_user_replay.h"
#include "metadata/codecs/vexo_action_segment.h"
#include "metadata/testing/journal_changes.h"
#include "platform/sys_calls.h"
#include "platform/testing/fault_injection.h"
#include "tables/testing/table_test_root.h"
#include "tables/xml_table/table_change_callback.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::ReadTextFile;
using zel_test::TablesRoot;

// The kinds of file calls a failure point names.
enum class FileCall {
  kOpenToRead,
  kOpenToWrite,
  kMmap,
  kPwrite,
  kTornPwrite,
  kWrite,
  kFsync,
  kClose,
  kFtruncate,
  kTempFile,
  kRename
};

// The `nth` call of kind `call` on a file whose path holds `part` fails.
struct FailingCall {
  const char* part;
  FileCall call;
  int nth;
};

// The fault seam of this sweep: up to three failing calls, and, once one
// has failed, optionally every later write, sync, cut, temporary file and
// rename of the bill file too (a disk that stays broken).
struct FailurePlan {
  std::vector<FailingCall> calls;
  bool stays_broken = false;
};

const FailurePlan* g_plan = nullptr;
std::array<int, 3> g_seen{};
bool g_broken = false;
std::array<std::string, 1024> g_fd_paths;
std::array<bool, 1024> g_fd_writable{};

const platform::SysCalls& RealCalls() { return platform::RealSysCalls(); }

std::string PathOfFd(int fd) {
  return fd >= 0 && static_cast<size_t>(fd) < g_fd_paths.size() ? g_fd_paths[fd] : std::string();
}

bool IsBillFile(const std::string& path) { return path.find("bill_record.dat") != std::string::npos; }

// True when this call fails (errno set). A torn write counts as a pwrite.
bool Fails(FileCall call, const std::string& path) {
  const bool writes = call == FileCall::kOpenToWrite || call == FileCall::kPwrite || call == FileCall::kWrite ||
                      call == FileCall::kFsync || call == FileCall::kFtruncate || call == FileCall::kTempFile ||
                      call == FileCall::kRename;
  if (g_broken && writes && IsBillFile(path)) {
    errno = ENOSPC;
    return true;
  }
  bool fails = false;
  for (size_t i = 0; i < g_plan->calls.size(); ++i) {
    const FailingCall& failing = g_plan->calls[i];
    const bool kind = failing.call == call || (failing.call == FileCall::kTornPwrite && call == FileCall::kPwrite);
    if (!kind || path.find(failing.part) == std::string::npos) continue;
    if (++g_seen[i] == failing.nth) fails = true;
  }
  if (fails) {
    g_broken = g_plan->stays_broken;
    errno = EIO;
  }
  return fails;
}

bool TearsThisWrite() {
  for (size_t i = 0; i < g_plan->calls.size(); ++i) {
    if (g_plan->calls[i].call == FileCall::kTornPwrite && g_seen[i] == g_plan->calls[i].nth) return true;
  }
  return false;
}

int Remember(int fd, const std::string& path, bool writable) {
  if (fd >= 0 && static_cast<size_t>(fd) < g_fd_paths.size()) {
    g_fd_paths[fd] = path;
    g_fd_writable[fd] = writable;
  }
  return fd;
}

platform::SysCalls FailingFileCalls() {
  platform::SysCalls calls = RealCalls();
  calls.open = [](const char* path, int flags, mode_t mode) {
    const bool writable = (flags & (O_WRONLY | O_RDWR)) != 0;
    if (Fails(writable ? FileCall::kOpenToWrite : FileCall::kOpenToRead, path)) return -1;
    return Remember(RealCalls().open(path, flags, mode), path, writable);
  };
  calls.mkostemp = [](char* name_template, int flags) {
    if (Fails(FileCall::kTempFile, name_template)) return -1;
    const int fd = RealCalls().mkostemp(name_template, flags);
    return Remember(fd, name_template, true);
  };
  calls.mmap = [](void* address, size_t length, int protection, int flags, int fd, off_t offset) {
    return Fails(FileCall::kMmap, PathOfFd(fd)) ? MAP_FAILED
                                                : RealCalls().mmap(address, length, protection, flags, fd, offset);
  };
  calls.pwrite = [](int fd, const void* bytes, size_t count, off_t offset) {
    if (!Fails(FileCall::kPwrite, PathOfFd(fd))) return RealCalls().pwrite(fd, bytes, count, offset);
    // Torn: all but the last half row lands, as when the disk fills mid-write.
    return TearsThisWrite() && count > 46 ? RealCalls().pwrite(fd, bytes, count - 46, offset) : ssize_t{-1};
  };
  calls.write = [](int fd, const void* bytes, size_t count) {
    return Fails(FileCall::kWrite, PathOfFd(fd)) ? ssize_t{-1} : RealCalls().write(fd, bytes, count);
  };
  calls.fsync = [](int fd) { return Fails(FileCall::kFsync, PathOfFd(fd)) ? -1 : RealCalls().fsync(fd); };
  calls.ftruncate = [](int fd, off_t size) {
    return Fails(FileCall::kFtruncate, PathOfFd(fd)) ? -1 : RealCalls().ftruncate(fd, size);
  };
  calls.close = [](int fd) {
    const std::string path = PathOfFd(fd);
    const bool writable = fd >= 0 && static_cast<size_t>(fd) < g_fd_writable.size() && g_fd_writable[fd];
    Remember(fd, "", false);
    const bool fails = writable && Fails(FileCall::kClose, path);
    const int closed = RealCalls().close(fd);  // the descriptor goes either way
    if (fails) errno = EIO;
    return fails ? -1 : closed;
  };
  calls.rename = [](const char* from, const char* to) {
    return Fails(FileCall::kRename, std::string(from) + "|" + to) ? -1 : RealCalls().rename(from, to);
  };
  calls.rename_new = [](const char* from, const char* to) {
    return Fails(FileCall::kRename, std::string(from) + "|" + to) ? -1 : RealCalls().rename_new(from, to);
  };
  return calls;
}

TB_BillRecord SweptBill(int32_t id, double money) {
  TB_BillRecord bill{};
  bill.id = id;
  bill.money = money;
  return bill;
}

// What a failure leaves in the bill file after the first login.
enum class Leaves { kOldFile, kNewFile, kPartlyUpdated };

class ReplayFaultTest : public testing::Test {
 protected:
  void SetUp() override {
    zel_test::RegisterJournalPackages();
    for (int32_t id = 1; id <= 40; ++id) stored_.push_back(SweptBill(id, id));
  }

  std::string Path(const std::string& name) const { return dir_.path() + "/" + name; }
  std::string BillPath() const { return Path("bill_record.dat"); }

  // The stored file (the replay's own: ids ascending, no deleted row) and
  // two journals: they change two of its bills, add ten after its last one
  // and delete one of those again. Every change was acknowledged.
  void MakeSet() {
    std::string bytes(reinterpret_cast<const char*>(stored_.data()), stored_.size() * sizeof(TB_BillRecord));
    ASSERT_TRUE(zel_test::WriteTextFile(BillPath(), bytes));
    for (int j = 0; j < 2; ++j) {
      CVexoActionSegment journal(TablesRoot(), Path("0000000" + std::to_string(j + 1) + ".act").c_str());
      const TB_BillRecord changed = SweptBill(2 + j, 200.0 + j);
      ASSERT_TRUE(journal.Append(kTableChangeModify, MdClassOf<TB_BillRecord>(), &changed));
      for (int32_t i = 0; i < 5; ++i) {
        const TB_BillRecord added = SweptBill(100 + j * 5 + i, 1000.0 + j * 5 + i);
        ASSERT_TRUE(journal.Append(kTableChangeAdd, MdClassOf<TB_BillRecord>(), &added));
      }
      if (j == 1) {
        DelEntity gone;
        gone.et_type = kEntityBillRecord;
        gone.vec_id = {104};
        ASSERT_TRUE(journal.Append(kTableChangeDelete, MdClassOf<DelEntity>(), &gone));
      }
    }
  }

  // The bills the acknowledged changes give, ascending by id.
  std::vector<TB_BillRecord> Acknowledged() const {
    std::vector<TB_BillRecord> bills = stored_;
    bills[1].money = 200.0;
    bills[2].money = 201.0;
    for (int32_t id = 100; id < 110; ++id) {
      if (id != 104) bills.push_back(SweptBill(id, 900.0 + id));
    }
    return bills;
  }

  std::vector<std::string> Pending() const {
    std::vector<std::string> journals;
    CFileSysUtil().EnumFiles(dir_.path().c_str(), "*.act", journals, false, 0);
    std::sort(journals.begin(), journals.end());
    return journals;
  }

  // The replay of a login: the pending journals into the bill file, then
  // into the history folder.
  bool Login() {
    int32_t lost = 0;
    std::vector<std::string> retired;
    return ReplayAndRetireJournals(TablesRoot(), BillPath(), Pending(), Path("history"), &lost, &retired);
  }

  // The hidden files of the set and history folders: temporary files a
  // failed write left behind (a failure removes its own).
  std::vector<std::string> HiddenFiles() const {
    std::vector<std::string> hidden;
    for (const std::string& folder : {dir_.path(), Path("history")}) {
      for (const std::string& name : zel_test::FolderNames(folder)) {
        if (name[0] == '.') hidden.push_back(folder + "/" + name);
      }
    }
    return hidden;
  }

  // Every acknowledged bill is in the file exactly once, with its values,
  // and nothing else is.
  void ExpectEveryAcknowledgedBillOnce(const std::string& what) const {
    const std::string bytes = ReadTextFile(BillPath());
    ASSERT_EQ(bytes.size() % sizeof(TB_BillRecord), 0u) << what;
    std::vector<TB_BillRecord> rows(bytes.size() / sizeof(TB_BillRecord));
    std::memcpy(rows.data(), bytes.data(), bytes.size());
    const std::vector<TB_BillRecord> want = Acknowledged();
    EXPECT_EQ(rows.size(), want.size()) << what;
    for (const TB_BillRecord& bill : want) {
      const auto same_id = [&bill](const TB_BillRecord& row) { return row.id == bill.id; };
      ASSERT_EQ(std::count_if(rows.begin(), rows.end(), same_id), 1) << what << ": bill " << bill.id;
      const auto row = std::find_if(rows.begin(), rows.end(), same_id);
      EXPECT_EQ(std::memcmp(&*row, &bill, sizeof(bill)), 0) << what << ": bill " << bill.id;
    }
  }

  std::string StoredBytes() const {
    return std::string(reinterpret_cast<const char*>(stored_.data()), stored_.size() * sizeof(TB_BillRecord));
  }
  std::string AcknowledgedBytes() const {
    const std::vector<TB_BillRecord> want = Acknowledged();
    return std::string(reinterpret_cast<const char*>(want.data()), want.size() * sizeof(TB_BillRecord));
  }

  zel_test::TempDir dir_;
  std::vector<TB_BillRecord> stored_;
};

TEST_F(ReplayFaultTest, EveryFailurePointLeavesWhatItSaysAndTheNextLoginLosesNoBill) {
  constexpr const char* kBill = "bill_record.dat";
  constexpr const char* kFirst = "00000001.act";
  constexpr const char* kSecond = "00000002.act";
  using enum FileCall;
  const struct {
    const char* step;
    FailurePlan plan;
    bool answer;
    Leaves leaves;
    size_t journals_kept;  // the newest ones
  } points[] = {
      // In-place write: a failure is undone and the safe rewrite takes over.
      {"opening the bill file to write in place", {{{kBill, kOpenToWrite, 1}}}, true, Leaves::kNewFile, 0},
      {"writing the first changed row", {{{kBill, kPwrite, 1}}}, true, Leaves::kNewFile, 0},
      {"writing the second changed row", {{{kBill, kPwrite, 2}}}, true, Leaves::kNewFile, 0},
      {"appending the added rows", {{{kBill, kPwrite, 3}}}, true, Leaves::kNewFile, 0},
      {"syncing the rows written in place", {{{kBill, kFsync, 1}}}, true, Leaves::kNewFile, 0},
      {"closing the bill file after its sync", {{{kBill, kClose, 1}}}, true, Leaves::kNewFile, 0},
      // The safe rewrite fails too: the undone file stays, journals with it.
      {"appending, then the rewrite's temporary file",
       {{{kBill, kPwrite, 3}, {kBill, kTempFile, 1}}},
       false,
       Leaves::kOldFile,
       2},
      {"appending, then the rewrite's rename",
       {{{kBill, kPwrite, 3}, {kBill, kRename, 1}}},
       false,
       Leaves::kOldFile,
       2},
      // Undoing fails as well: the file is left part way (or whole but not
      // known to be synced) and the journals stay to complete it.
      {"syncing, then the undo's cut and the rewrite's temporary file",
       {{{kBill, kFsync, 1}, {kBill, kFtruncate, 1}, {kBill, kTempFile, 1}}},
       false,
       Leaves::kPartlyUpdated,
       2},
      {"a disk broken from the second changed row on", {{{kBill, kPwrite, 2}}, true}, false, Leaves::kPartlyUpdated, 2},
      {"a disk broken in the added rows, half a row written",
       {{{kBill, kTornPwrite, 3}}, true},
       false,
       Leaves::kPartlyUpdated,
       2},
      {"a disk broken from the in-place sync on", {{{kBill, kFsync, 1}}, true}, false, Leaves::kNewFile, 2},
      // Reading the journals.
      {"trimming the second journal", {{{kSecond, kOpenToWrite, 1}}}, true, Leaves::kNewFile, 0},
      // Regression: a journal that could not be opened or mapped was passed
      // over, the file written without its bills, and the journal retired.
      {"opening the second journal to replay it", {{{kSecond, kOpenToRead, 1}}}, false, Leaves::kOldFile, 2},
      {"mapping the second journal to replay it", {{{kSecond, kMmap, 2}}}, false, Leaves::kOldFile, 2},
      // Retiring them once the file holds them: a journal retires only
      // after every older one.
      {"moving the first journal into the history", {{{kFirst, kRename, 1}}}, true, Leaves::kNewFile, 2},
      {"moving the second journal into the history", {{{kSecond, kRename, 1}}}, true, Leaves::kNewFile, 1},
  };
  for (const auto& point : points) {
    SCOPED_TRACE(point.step);
    std::filesystem::remove_all(Path("history"));
    MakeSet();
    g_plan = &point.plan;
    g_seen = {};
    g_broken = false;
    const platform::SysCalls calls = FailingFileCalls();
    platform::SetSysCalls(&calls);
    const bool answer = Login();
    platform::SetSysCalls(nullptr);
    for (size_t i = 0; i < point.plan.calls.size(); ++i) {
      EXPECT_GE(g_seen[i], point.plan.calls[i].nth) << "failure point " << i << " was never reached";
    }

    EXPECT_EQ(answer, point.answer);
    const std::vector<std::string> pending = Pending();
    EXPECT_EQ(pending.size(), point.journals_kept);
    if (!pending.empty()) {
      EXPECT_EQ(pending.back(), Path(kSecond));
    }
    const std::string left = ReadTextFile(BillPath());
    switch (point.leaves) {
      case Leaves::kOldFile: EXPECT_TRUE(left == StoredBytes()) << "not the old file"; break;
      case Leaves::kNewFile: EXPECT_TRUE(left == AcknowledgedBytes()) << "not the new file"; break;
      case Leaves::kPartlyUpdated:
        EXPECT_TRUE(left != StoredBytes() && left != AcknowledgedBytes()) << "not a partly updated file";
        break;
    }
    EXPECT_EQ(HiddenFiles(), std::vector<std::string>{});

    ASSERT_TRUE(Login());
    EXPECT_TRUE(Pending().empty());
    ExpectEveryAcknowledgedBillOnce(point.step);
  }
}

// Beyond the named points: any one failing file call of the whole replay.
TEST_F(ReplayFaultTest, AnyOneFailingCallLosesNoBillAtTheNextLogin) {
  MakeSet();
  const int64_t covered = zel_test::SweepFailures(
      EIO, [this] { return Login(); },
      [this](int64_t failing_call, bool) {
        EXPECT_EQ(HiddenFiles(), std::vector<std::string>{}) << "call " << failing_call;
        ASSERT_TRUE(Login()) << "call " << failing_call;
        ExpectEveryAcknowledgedBillOnce("call " + std::to_string(failing_call));
        std::filesystem::remove_all(Path("history"));
        MakeSet();
      });
  EXPECT_GT(covered, 20);
}

}  // namespace
