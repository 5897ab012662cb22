// Replaying change journals into the bill file and retiring them.

#include "biz_fa_src/user/journal/zel_user_replay.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/files/file_sys_util.h"
#include "biz_fa_src/testing/full_disk.h"
#include "metadata/codecs/vexo_action_segment.h"
#include "metadata/testing/journal_changes.h"
#include "platform/sys_calls.h"
#include "tables/testing/table_test_root.h"
#include "tables/xml_table/table_change_callback.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::ReadTextFile;
using zel_test::TablesRoot;
using zel_test::TempDir;

TB_BillRecord Bill(int32_t id, double money = 1.0, int32_t flags = 0) {
  TB_BillRecord bill{};
  bill.id = id;
  bill.money = money;
  bill.entity_flag = flags;
  return bill;
}

DelEntity Deleted(std::vector<int32_t> ids) {
  DelEntity deleted;
  deleted.et_type = kEntityBillRecord;
  deleted.vec_id = std::move(ids);
  return deleted;
}

void WriteBills(const std::string& path, const std::vector<TB_BillRecord>& bills) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bills.data()), static_cast<std::streamsize>(bills.size() * 92));
}

std::vector<TB_BillRecord> ReadBills(const std::string& path) {
  std::vector<TB_BillRecord> bills;
  EXPECT_TRUE(ReadBillFile(path, &bills));
  return bills;
}

std::vector<int32_t> Ids(const std::vector<TB_BillRecord>& bills) {
  std::vector<int32_t> ids;
  for (const TB_BillRecord& bill : bills) ids.push_back(bill.id);
  return ids;
}

class ReplayTest : public testing::Test {
 protected:
  void SetUp() override { zel_test::RegisterJournalPackages(); }
  std::string Path(const std::string& name) const { return dir_ / name; }
  // A journal `name` with the changes of `write`.
  template <class Write>
  std::string Journal(const std::string& name, Write write) {
    const std::string path = Path(name);
    CVexoActionSegment journal(TablesRoot(), path.c_str());
    write(&journal);
    return path;
  }
  static void AddBill(CVexoActionSegment* journal, const TB_BillRecord& bill) {
    ASSERT_TRUE(journal->Append(kTableChangeAdd, MdClassOf<TB_BillRecord>(), &bill));
  }

  TempDir dir_;
};

TEST_F(ReplayTest, AppliesJournalsInOrderAndWritesLiveBillsSortedById) {
  const std::string file = Path("bill_record.dat");
  // The old file is out of order and still holds a deleted bill.
  WriteBills(file, {Bill(5), Bill(2), Bill(9, 1.0, FLAG_IS_DELETED), Bill(7)});
  const std::string first = Journal("a.act", [](CVexoActionSegment* j) {
    AddBill(j, Bill(12));
    AddBill(j, Bill(11));
    TB_BillRecord changed = Bill(5, 50.0);
    j->Append(kTableChangeModify, MdClassOf<TB_BillRecord>(), &changed);
    TB_BillRecord deleted_one = Bill(9, 90.0);  // deleted in the file: stays gone
    j->Append(kTableChangeModify, MdClassOf<TB_BillRecord>(), &deleted_one);
    DelEntity gone = Deleted({2, 12});  // one of the file, one of this journal
    j->Append(kTableChangeDelete, MdClassOf<DelEntity>(), &gone);
  });
  const std::string second = Journal("b.act", [](CVexoActionSegment* j) {
    TB_BillRecord changed = Bill(11, 110.0);  // sees the first journal's bill
    j->Append(kTableChangeModify, MdClassOf<TB_BillRecord>(), &changed);
  });
  int32_t lost = 0;
  int32_t highest = 0;
  ASSERT_TRUE(ReplayJournals(TablesRoot(), file, {first, second}, &lost, &highest));
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(highest, 12);  // added, then deleted: the file no longer holds it
  const std::vector<TB_BillRecord> bills = ReadBills(file);
  EXPECT_EQ(Ids(bills), (std::vector<int32_t>{5, 7, 11}));
  EXPECT_EQ(bills[0].money, 50.0);
  EXPECT_EQ(bills[2].money, 110.0);
  for (const TB_BillRecord& bill : bills) EXPECT_EQ(bill.entity_flag & FLAG_IS_DELETED, 0);
}

TEST_F(ReplayTest, ReplayingAJournalTwiceGivesTheSameFile) {
  const std::string file = Path("bill_record.dat");
  const std::string journal = Journal("a.act", [](CVexoActionSegment* j) {
    AddBill(j, Bill(1));
    AddBill(j, Bill(2));
  });
  int32_t lost = 0;
  ASSERT_TRUE(ReplayJournals(TablesRoot(), file, {journal}, &lost));
  const std::string once = ReadTextFile(file);
  ASSERT_TRUE(ReplayJournals(TablesRoot(), file, {journal}, &lost));
  EXPECT_EQ(ReadTextFile(file), once);
  EXPECT_EQ(once.size(), 2u * 92u);
}

TEST_F(ReplayTest, AMissingFileIsCreatedAndADamagedLineIsCountedNotFatal) {
  const std::string file = Path("bill_record.dat");
  const std::string journal = Journal("a.act", [](CVexoActionSegment* j) {
    AddBill(j, Bill(1));
    AddBill(j, Bill(2));
    AddBill(j, Bill(3));
  });
  // Damage the middle line: its Base64 no longer decodes to a change.
  std::string text = ReadTextFile(journal);
  const size_t second_line = text.find("\r\n") + 2;
  text.replace(second_line, 8, "!!!!!!!!");
  std::ofstream(journal, std::ios::binary | std::ios::trunc) << text;
  int32_t lost = 0;
  ASSERT_TRUE(ReplayJournals(TablesRoot(), file, {journal}, &lost));
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(Ids(ReadBills(file)), (std::vector<int32_t>{1, 3}));
}

TEST_F(ReplayTest, AFileThatCannotBeReplacedIsLeftWhole) {
  // The bill file's folder is a regular file: nothing can be written there.
  const std::string blocker = Path("blocker");
  std::ofstream(blocker) << "x";
  const std::string journal = Journal("a.act", [](CVexoActionSegment* j) { AddBill(j, Bill(1)); });
  int32_t lost = 0;
  EXPECT_FALSE(ReplayJournals(TablesRoot(), blocker + "/bill_record.dat", {journal}, &lost));
  EXPECT_TRUE(CFileSysUtil::FileExists(journal));
}

// Bytes after the last whole row are the start of a row an in-place append
// was writing when it stopped, when the pending journal adds that row: the
// file is completed without a word. Other bytes there are damage: the old
// file is kept beside the new one and the journal stays for a restore.
TEST_F(ReplayTest, BytesAfterTheLastRowAreDamageUnlessTheJournalAddsThatRow) {
  const std::string file = Path("bill_record.dat");
  const TB_BillRecord added = Bill(4, 40.0);
  const TB_BillRecord other = Bill(4, 41.0);
  const struct {
    const char* tail_is;
    const TB_BillRecord* tail_of;
    BillFileFault fault;
  } cases[] = {{"the start of the row the journal adds", &added, BillFileFault::kNone},
               {"the start of another row", &other, BillFileFault::kPartRow}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tail_is);
    std::filesystem::remove_all(dir_.path());
    std::filesystem::create_directories(dir_.path());
    WriteBills(file, {Bill(1), Bill(2), Bill(3)});
    const std::string old = ReadTextFile(file) + std::string(reinterpret_cast<const char*>(c.tail_of), 30);
    ASSERT_TRUE(zel_test::WriteTextFile(file, old));
    const std::string journal = Journal("a.act", [&added](CVexoActionSegment* j) {
      AddBill(j, added);
      AddBill(j, Bill(5));
    });
    int32_t lost = 0;
    std::vector<std::string> retired;
    BillFileFinding finding;
    ASSERT_TRUE(ReplayAndRetireJournals(TablesRoot(), file, {journal}, Path("history"), &lost, &retired, nullptr, {},
                                        &finding));
    EXPECT_EQ(finding.fault, c.fault);
    EXPECT_EQ(Ids(ReadBills(file)), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ReadTextFile(file).size(), 5u * 92u);
    EXPECT_EQ(CFileSysUtil::FileExists(journal), c.fault != BillFileFault::kNone);
    std::vector<std::string> copies;
    CFileSysUtil().EnumFiles(dir_.path().c_str(), "bill_record.dat.damaged-*", copies, false, 0);
    ASSERT_EQ(copies.size(), c.fault == BillFileFault::kNone ? 0u : 1u);
    if (!copies.empty()) {
      EXPECT_EQ(finding.kept_copy, copies[0]);
      EXPECT_TRUE(ReadTextFile(copies[0]) == old) << "the copy is not the old file";
      EXPECT_EQ(finding.whole_rows, 3u);
      EXPECT_EQ(finding.tail_bytes, 30u);
      EXPECT_EQ(finding.journal_bills, 2u);
    }
  }
}

TEST_F(ReplayTest, RetiringCopiesTheJournalWholeThenDeletesIt) {
  const std::string journal = Journal("00000001_x.act", [](CVexoActionSegment* j) { AddBill(j, Bill(1)); });
  const std::string bytes = ReadTextFile(journal);
  const std::string copy = RetireJournal(journal, Path("history"));
  EXPECT_EQ(copy, Path("history/00000001_x.act"));
  EXPECT_EQ(ReadTextFile(copy), bytes);
  EXPECT_FALSE(CFileSysUtil::FileExists(journal));

  // A history folder that cannot be made keeps the journal.
  const std::string kept = Journal("00000002_x.act", [](CVexoActionSegment* j) { AddBill(j, Bill(2)); });
  std::ofstream(Path("not_a_folder")) << "x";
  EXPECT_EQ(RetireJournal(kept, Path("not_a_folder")), "");
  EXPECT_TRUE(CFileSysUtil::FileExists(kept));
}

// Regression: a newer journal retired while an older one stayed, and the
// next login replayed the older alone over the newer's changes.
TEST_F(ReplayTest, AJournalRetiresOnlyAfterEveryOlderOne) {
  const std::string file = Path("bill_record.dat");
  std::vector<std::string> journals;
  for (int32_t id = 1; id <= 3; ++id) {
    journals.push_back(
        Journal("0" + std::to_string(id) + ".act", [id](CVexoActionSegment* j) { AddBill(j, Bill(id)); }));
  }
  // The second journal cannot be moved into the history.
  platform::SysCalls refusing = platform::RealSysCalls();
  refusing.rename_new = [](const char* from, const char* to) {
    if (!std::string(from).ends_with("/02.act")) return platform::RealSysCalls().rename_new(from, to);
    errno = EIO;
    return -1;
  };
  int32_t lost = 0;
  std::vector<std::string> retired;
  platform::SetSysCalls(&refusing);
  const bool rebuilt = ReplayAndRetireJournals(TablesRoot(), file, journals, Path("history"), &lost, &retired);
  platform::SetSysCalls(nullptr);
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(retired, (std::vector<std::string>{Path("history/01.act")}));
  EXPECT_FALSE(CFileSysUtil::FileExists(journals[0]));
  EXPECT_TRUE(CFileSysUtil::FileExists(journals[1]));
  EXPECT_TRUE(CFileSysUtil::FileExists(journals[2]));
  EXPECT_EQ(Ids(ReadBills(file)), (std::vector<int32_t>{1, 2, 3}));
}

// The file calls a retirement makes, counted by kind; the rename of the
// journal itself answers g_rename_error (0: the real call).
int g_renames = 0;
int g_temp_files = 0;
int g_rename_error = 0;
platform::SysCalls g_counting;

int CountedRename(const char* from, const char* to, int (*real)(const char*, const char*)) {
  ++g_renames;
  const std::string name = from;
  const bool journal = name.size() > 4 && name.compare(name.size() - 4, 4, ".act") == 0;
  if (g_rename_error == 0 || !journal) return real(from, to);
  errno = g_rename_error;
  return -1;
}

const platform::SysCalls* CountingCalls() {
  g_counting = platform::RealSysCalls();
  g_counting.rename = [](const char* from, const char* to) {
    return CountedRename(from, to, platform::RealSysCalls().rename);
  };
  g_counting.rename_new = [](const char* from, const char* to) {
    return CountedRename(from, to, platform::RealSysCalls().rename_new);
  };
  g_counting.mkostemp = [](char* name, int flags) {
    ++g_temp_files;
    return platform::RealSysCalls().mkostemp(name, flags);
  };
  return &g_counting;
}

// Retiring on one file system is a rename, not a copy of every byte; only
// where the rename cannot cross file systems is the journal copied.
TEST_F(ReplayTest, RetiringRenamesAndCopiesOnlyAcrossFileSystems) {
  const struct {
    int rename_error;
    int renames, temp_files;
    bool retired;
  } cases[] = {{0, 1, 0, true}, {EXDEV, 2, 1, true}, {EIO, 1, 0, false}};
  for (const auto& c : cases) {
    const std::string journal = Journal("01.act", [](CVexoActionSegment* j) { AddBill(j, Bill(1)); });
    const std::string bytes = ReadTextFile(journal);
    std::filesystem::remove_all(Path("history"));
    g_renames = g_temp_files = 0;
    g_rename_error = c.rename_error;
    platform::SetSysCalls(CountingCalls());
    const std::string copy = RetireJournal(journal, Path("history"));
    platform::SetSysCalls(nullptr);
    EXPECT_EQ(g_renames, c.renames) << c.rename_error;
    EXPECT_EQ(g_temp_files, c.temp_files) << c.rename_error;
    EXPECT_EQ(copy.empty(), !c.retired) << c.rename_error;
    EXPECT_EQ(CFileSysUtil::FileExists(journal), !c.retired) << c.rename_error;
    if (c.retired) {
      EXPECT_EQ(ReadTextFile(copy), bytes) << c.rename_error;
    }
  }
}

// Regression: retiring a journal moved it over a file of its name in the
// history folder, a person's history/notes.act among them. It takes the
// first free name there instead, whether renamed or copied across file
// systems, and every file there stays as it was.
TEST_F(ReplayTest, RetiringNeverReplacesAFileInTheHistory) {
  const struct {
    std::vector<std::string> taken;
    const char* retired_as;
  } names[] = {{{}, "notes.act"}, {{"notes.act"}, "notes-2.act"}, {{"notes.act", "notes-2.act"}, "notes-3.act"}};
  for (int rename_error : {0, EXDEV}) {
    for (const auto& c : names) {
      SCOPED_TRACE(std::string(c.retired_as) + (rename_error == EXDEV ? ", across file systems" : ""));
      std::filesystem::remove_all(Path("history"));
      std::filesystem::create_directories(Path("history"));
      for (const std::string& name : c.taken)
        ASSERT_TRUE(zel_test::WriteTextFile(Path("history/" + name), "mine " + name));
      const std::string journal = Journal("notes.act", [](CVexoActionSegment* j) { AddBill(j, Bill(1)); });
      const std::string bytes = ReadTextFile(journal);
      g_rename_error = rename_error;
      platform::SetSysCalls(CountingCalls());
      const std::string copy = RetireJournal(journal, Path("history"));
      platform::SetSysCalls(nullptr);
      EXPECT_EQ(copy, Path("history/") + c.retired_as);
      EXPECT_EQ(ReadTextFile(copy), bytes);
      EXPECT_FALSE(CFileSysUtil::FileExists(journal));
      for (const std::string& name : c.taken) EXPECT_EQ(ReadTextFile(Path("history/" + name)), "mine " + name);
      EXPECT_EQ(zel_test::FolderNames(Path("history")).size(), c.taken.size() + 1);
    }
  }
}

// The file-layer calls of this process, counted; the one numbered
// g_kill_at kills the process before it is made (0: none).
int64_t g_calls = 0;
int64_t g_kill_at = 0;
platform::SysCalls g_killing;

void Count() {
  if (++g_calls == g_kill_at) raise(SIGKILL);
}

const platform::SysCalls* KillingCalls() {
  const platform::SysCalls& real = platform::RealSysCalls();
  g_killing = real;
  g_killing.write = [](int fd, const void* bytes, size_t count) {
    Count();
    return platform::RealSysCalls().write(fd, bytes, count);
  };
  g_killing.fsync = [](int fd) {
    Count();
    return platform::RealSysCalls().fsync(fd);
  };
  g_killing.rename = [](const char* from, const char* to) {
    Count();
    return platform::RealSysCalls().rename(from, to);
  };
  g_killing.rename_new = [](const char* from, const char* to) {
    Count();
    return platform::RealSysCalls().rename_new(from, to);
  };
  g_killing.unlink = [](const char* path) {
    Count();
    return platform::RealSysCalls().unlink(path);
  };
  g_killing.mkostemp = [](char* name, int flags) {
    Count();
    return platform::RealSysCalls().mkostemp(name, flags);
  };
  return &g_killing;
}

// A login's replay killed at any moment: the next login's replay gives
// exactly the bills that were acknowledged, each once.
TEST_F(ReplayTest, AReplayKilledAnywhereLosesNoBill) {
  const std::string file = Path("bill_record.dat");
  const std::string history = Path("history");
  auto make_set = [&] {
    std::vector<TB_BillRecord> stored;
    for (int32_t id = 1; id <= 40; ++id) stored.push_back(Bill(id));
    WriteBills(file, stored);
    std::vector<std::string> journals;
    for (int j = 0; j < 3; ++j) {
      journals.push_back(Journal("0000000" + std::to_string(j + 1) + ".act", [j](CVexoActionSegment* journal) {
        for (int32_t i = 0; i < 10; ++i) AddBill(journal, Bill(100 + j * 10 + i));
        TB_BillRecord changed = Bill(1 + j, 7.0 + j);
        journal->Append(kTableChangeModify, MdClassOf<TB_BillRecord>(), &changed);
        DelEntity gone = Deleted({10 + j, 100 + j * 10});
        journal->Append(kTableChangeDelete, MdClassOf<DelEntity>(), &gone);
      }));
    }
    return journals;
  };
  auto replay_pending = [&] {
    std::vector<std::string> journals;
    CFileSysUtil().EnumFiles(dir_.path().c_str(), "*.act", journals, false, 0);
    std::sort(journals.begin(), journals.end());
    int32_t lost = 0;
    std::vector<std::string> retired;
    return ReplayAndRetireJournals(TablesRoot(), file, journals, history, &lost, &retired);
  };
  // The undisturbed run gives the expected file and the number of calls.
  make_set();
  g_calls = 0;
  g_kill_at = 0;
  platform::SetSysCalls(KillingCalls());
  ASSERT_TRUE(replay_pending());
  platform::SetSysCalls(nullptr);
  const int64_t total = g_calls;
  const std::string expected = ReadTextFile(file);
  ASSERT_EQ(expected.size(), (40u - 3u + 30u - 3u) * 92u);
  ASSERT_GE(total, 10);

  // Every call in turn: retiring by rename makes few of them.
  for (int64_t kill_at = 1; kill_at <= total; ++kill_at) {
    std::filesystem::remove_all(history);
    make_set();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      g_calls = 0;
      g_kill_at = kill_at;
      platform::SetSysCalls(KillingCalls());
      replay_pending();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "call " << kill_at;
    ASSERT_TRUE(replay_pending()) << "call " << kill_at;
    EXPECT_EQ(ReadTextFile(file), expected) << "killed at call " << kill_at << " of " << total;
  }
}

// The same table with the in-place writes counted as well.
platform::SysCalls g_killing_in_place;

const platform::SysCalls* KillingCallsWithPwrite() {
  g_killing_in_place = *KillingCalls();
  g_killing_in_place.pwrite = [](int fd, const void* bytes, size_t count, off_t offset) {
    Count();
    return platform::RealSysCalls().pwrite(fd, bytes, count, offset);
  };
  return &g_killing_in_place;
}

// Journals that only add bills after the file's last one and change bills
// it holds are written in place (the file keeps its inode), give the bytes
// the whole rewrite gives, and a kill at any call of that loses no bill.
// Additions after the file's last bill that come out of order, are changed,
// deleted or added again: the file written in place holds the same bytes
// as the file rebuilt whole from the same journals.
TEST_F(ReplayTest, AnInPlaceReplayWritesWhatTheWholeRebuildWrites) {
  const std::string first = Journal("a.act", [](CVexoActionSegment* j) {
    for (int32_t id : {10, 8, 12}) AddBill(j, Bill(id));
    for (TB_BillRecord changed : {Bill(8, 80.0), Bill(2, 20.0), Bill(7, 70.0)}) {  // 7: none
      j->Append(kTableChangeModify, MdClassOf<TB_BillRecord>(), &changed);
    }
    DelEntity gone = Deleted({10});
    j->Append(kTableChangeDelete, MdClassOf<DelEntity>(), &gone);
    TB_BillRecord deleted_one = Bill(10, 100.0);  // deleted: stays gone
    j->Append(kTableChangeModify, MdClassOf<TB_BillRecord>(), &deleted_one);
  });
  const std::string second = Journal("b.act", [](CVexoActionSegment* j) {
    AddBill(j, Bill(12, 121.0));  // added again: replaces
    AddBill(j, Bill(9));
    AddBill(j, Bill(13));
  });
  const std::string in_place = Path("in_place.dat");
  const std::string rebuilt = Path("rebuilt.dat");
  WriteBills(in_place, {Bill(1), Bill(2), Bill(3)});
  WriteBills(rebuilt, {Bill(2), Bill(1), Bill(3)});  // out of order: rebuilt whole
  struct stat before {};
  ASSERT_EQ(stat(in_place.c_str(), &before), 0);
  int32_t lost = 0;
  ASSERT_TRUE(ReplayJournals(TablesRoot(), in_place, {first, second}, &lost));
  ASSERT_TRUE(ReplayJournals(TablesRoot(), rebuilt, {first, second}, &lost));
  EXPECT_EQ(lost, 0);
  struct stat after {};
  ASSERT_EQ(stat(in_place.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // written where it lies
  EXPECT_EQ(ReadTextFile(in_place), ReadTextFile(rebuilt));
  const std::vector<TB_BillRecord> bills = ReadBills(in_place);
  EXPECT_EQ(Ids(bills), (std::vector<int32_t>{1, 2, 3, 8, 9, 12, 13}));
  // The rows are packed: each amount is read out, not bound where it lies.
  const auto money = [&bills](size_t at) -> double { return bills[at].money; };
  EXPECT_EQ(money(1), 20.0);
  EXPECT_EQ(money(3), 80.0);
  EXPECT_EQ(money(5), 121.0);
}

TEST_F(ReplayTest, AnInPlaceReplayKilledAnywhereLosesNoBill) {
  const std::string file = Path("bill_record.dat");
  const std::string history = Path("history");
  std::vector<TB_BillRecord> stored;
  for (int32_t id = 1; id <= 40; ++id) stored.push_back(Bill(id));
  auto make_set = [&] {
    WriteBills(file, stored);
    for (int j = 0; j < 2; ++j) {
      Journal("0000000" + std::to_string(j + 1) + ".act", [j](CVexoActionSegment* journal) {
        for (int32_t i = 0; i < 10; ++i) AddBill(journal, Bill(100 + j * 10 + i));
        TB_BillRecord changed = Bill(1 + j, 7.0 + j);
        journal->Append(kTableChangeModify, MdClassOf<TB_BillRecord>(), &changed);
        DelEntity gone = Deleted({105 + j});  // a bill of the journal only
        journal->Append(kTableChangeDelete, MdClassOf<DelEntity>(), &gone);
      });
    }
  };
  auto replay_pending = [&] {
    std::vector<std::string> journals;
    CFileSysUtil().EnumFiles(dir_.path().c_str(), "*.act", journals, false, 0);
    std::sort(journals.begin(), journals.end());
    int32_t lost = 0;
    std::vector<std::string> retired;
    return ReplayAndRetireJournals(TablesRoot(), file, journals, history, &lost, &retired);
  };
  // What the journals give applied to the bills in memory.
  make_set();
  std::vector<TB_BillRecord> want = stored;
  BillReplayContext context{&want};
  for (const char* name : {"00000001.act", "00000002.act"}) {
    CVexoActionSegment(TablesRoot(), Path(name).c_str()).Replay(&ReplayBillRecordAction, &context);
  }
  std::erase_if(want, [](const TB_BillRecord& bill) { return (bill.entity_flag & FLAG_IS_DELETED) != 0; });
  const std::string expected(reinterpret_cast<const char*>(want.data()), want.size() * 92);
  ASSERT_EQ(expected.size(), (40u + 20u - 2u) * 92u);

  struct stat before {};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  g_calls = 0;
  g_kill_at = 0;
  platform::SetSysCalls(KillingCallsWithPwrite());
  ASSERT_TRUE(replay_pending());
  platform::SetSysCalls(nullptr);
  const int64_t total = g_calls;
  struct stat after {};
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(ReadTextFile(file), expected);

  for (int64_t kill_at = 1; kill_at <= total; ++kill_at) {
    std::filesystem::remove_all(history);
    make_set();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      g_calls = 0;
      g_kill_at = kill_at;
      platform::SetSysCalls(KillingCallsWithPwrite());
      replay_pending();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "call " << kill_at;
    ASSERT_TRUE(replay_pending()) << "call " << kill_at;
    EXPECT_EQ(ReadTextFile(file), expected) << "killed at call " << kill_at << " of " << total;
  }
}

// Regression: on a full disk the rows changed in place stayed changed while
// the added ones were refused, so the file was neither the old one nor the
// new one.
TEST_F(ReplayTest, AReplayOnAFullDiskLeavesTheFileAsItWas) {
  const std::string file = Path("bill_record.dat");
  WriteBills(file, {Bill(1), Bill(2), Bill(3)});
  const std::string journal = Journal("a.act", [](CVexoActionSegment* j) {
    TB_BillRecord changed = Bill(2, 20.0);
    j->Append(kTableChangeModify, MdClassOf<TB_BillRecord>(), &changed);
    AddBill(j, Bill(4));
    AddBill(j, Bill(6));
    DelEntity gone = Deleted({6});
    j->Append(kTableChangeDelete, MdClassOf<DelEntity>(), &gone);
  });
  const std::string before = ReadTextFile(file);
  int32_t lost = 0;
  int32_t highest = 0;
  zel_test::FullDisk::Install("bill_record.dat");
  const bool replayed = ReplayJournals(TablesRoot(), file, {journal}, &lost, &highest);
  zel_test::FullDisk::Remove();
  EXPECT_FALSE(replayed);
  EXPECT_EQ(ReadTextFile(file), before);
  EXPECT_EQ(highest, 6);
  const auto entries = std::filesystem::directory_iterator(dir_.path());
  EXPECT_EQ(std::distance(begin(entries), end(entries)), 2) << "a temporary copy was left";

  ASSERT_TRUE(ReplayJournals(TablesRoot(), file, {journal}, &lost));
  const std::vector<TB_BillRecord> bills = ReadBills(file);
  EXPECT_EQ(Ids(bills), (std::vector<int32_t>{1, 2, 3, 4}));
  const double changed_money = bills[1].money;  // packed: copied
  EXPECT_EQ(changed_money, 20.0);
}

TEST(ReplayBillRecordAction, RefusesOtherRecordsAndCodes) {
  std::vector<TB_BillRecord> bills = {Bill(1)};
  BillReplayContext context{&bills};
  TB_BillRecord bill = Bill(1, 5.0);
  EXPECT_FALSE(ReplayBillRecordAction(7, MdClassOf<TB_BillRecord>(), &bill, &context));
  DelEntity persons;
  persons.et_type = kEntityPerson;
  persons.vec_id = {1};
  EXPECT_FALSE(ReplayBillRecordAction(kTableChangeDelete, MdClassOf<DelEntity>(), &persons, &context));
  TB_User user{};
  EXPECT_FALSE(ReplayBillRecordAction(kTableChangeAdd, MdClassOf<TB_User>(), &user, &context));
  ASSERT_EQ(bills.size(), 1u);
  EXPECT_EQ(bills[0].money, 1.0);
}

}  // namespace
