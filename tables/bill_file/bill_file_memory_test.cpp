// The bill file's memory: how a journalled change stands against the bills
// there, which ids the file held once, and ids given once.

#include "tables/bill_file/bill_file_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tables/bill_file/bill_record_file.h"
#include "tables/xml_table/table_change_callback.h"
#include "tools/testing/test_support.h"

namespace {

using tables::BillChangeIs;
using tables::HeldBills;

TB_BillRecord Bill(int32_t id, int32_t version, int32_t created = 100, double money = 1) {
  TB_BillRecord bill{};
  bill.id = id;
  bill.t_create = created;
  bill.create_by = 1;
  bill.t_last_modify = version;
  bill.money = money;
  return bill;
}

TEST(JudgeBillChange, TakesWhatTheFileLacksAndPassesOverWhatItHolds) {
  HeldBills held;
  held.high = 10;
  held.never = {{4, 5}};
  const TB_BillRecord now = Bill(3, 200);
  const struct {
    const char* what;
    int code;
    TB_BillRecord change;
    const TB_BillRecord* current;
    bool gone;
    BillChangeIs is;
  } kCases[] = {
      {"a later version", kTableChangeModify, Bill(3, 201), &now, false, BillChangeIs::kLacking},
      {"the version held", kTableChangeModify, Bill(3, 200), &now, false, BillChangeIs::kHeld},
      {"an older version", kTableChangeAdd, Bill(3, 150), &now, false, BillChangeIs::kHeld},
      // Two changes of one second from an older build: the journal's is later.
      {"another state of the same second", kTableChangeModify, Bill(3, 200, 100, 9), &now, false,
       BillChangeIs::kLacking},
      {"another bill's creation", kTableChangeModify, Bill(3, 300, 101), &now, false, BillChangeIs::kAnotherBill},
      {"an addition deleted since", kTableChangeAdd, Bill(7, 100), nullptr, false, BillChangeIs::kDeletedSince},
      {"an addition of a set-aside id", kTableChangeAdd, Bill(4, 100), nullptr, false, BillChangeIs::kLacking},
      {"an addition above what the file held", kTableChangeAdd, Bill(11, 100), nullptr, false, BillChangeIs::kLacking},
      {"a change of a bill never held", kTableChangeModify, Bill(12, 100), nullptr, false, BillChangeIs::kLacking},
      {"an addition the replay deleted", kTableChangeAdd, Bill(11, 100), nullptr, true, BillChangeIs::kDeletedSince},
      {"a deletion of a live bill", kTableChangeDelete, Bill(3, 0), &now, false, BillChangeIs::kLacking},
      {"a deletion done", kTableChangeDelete, Bill(7, 0), nullptr, false, BillChangeIs::kDeletedSince},
      {"a deletion of a bill never there", kTableChangeDelete, Bill(12, 0), nullptr, false, BillChangeIs::kHeld},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tables::JudgeBillChange(c.code, c.change, c.current, c.gone, held), c.is);
  }
}

TEST(HeldBills, IdsNeverHeldAreNotHeldOnce) {
  HeldBills held;
  held.high = 20;
  held.never = {{2, 3}, {8, 8}, {15, 30}};
  const std::vector<int32_t> once = {1, 4, 7, 9, 14};
  const std::vector<int32_t> never = {2, 3, 8, 15, 20, 21};
  for (const int32_t id : once) EXPECT_TRUE(held.HeldOnce(id)) << id;
  for (const int32_t id : never) EXPECT_FALSE(held.HeldOnce(id)) << id;
}

// An id is given once: above the record's ids given, whatever file it is
// of, and above every floor raised; a set-aside journal's ids are recorded
// as never held.
TEST(BillFileMemory, IdsAreGivenOnceAndSetAsideIdsAreNeverHeld) {
  zel_test::TempDir dir;
  const std::string bill_path = dir.path() + "/bill_record.dat";
  std::vector<TB_BillRecord> rows = {Bill(1, 10), Bill(2, 10)};
  ASSERT_TRUE(tables::WriteBillFile(bill_path, rows));
  tables::CBillFileMemory memory;
  memory.Load(bill_path);
  ASSERT_TRUE(memory.NoteFile());
  tables::BillFileView file;
  ASSERT_TRUE(file.Open(bill_path));
  memory.RaiseIdFloor(6);  // a waiting journal names bill 6
  EXPECT_EQ(memory.LearnHeld(file).high, 2);
  ASSERT_TRUE(memory.NoteSetAside({5, 6}, 9));
  EXPECT_EQ(memory.NextBillId(), 7);

  // The bill file put back alone: its record is of another file, yet the
  // ids it gave stay given.
  ASSERT_TRUE(tables::WriteBillFile(bill_path, {Bill(1, 10)}));
  tables::CBillFileMemory later;
  later.Load(bill_path);
  EXPECT_FALSE(later.Describes());
  EXPECT_EQ(later.NextBillId(), 7);
  tables::BillFileView restored;
  ASSERT_TRUE(restored.Open(bill_path));
  const HeldBills& held = later.LearnHeld(restored);
  EXPECT_EQ(held.high, 1);
  EXPECT_FALSE(held.HeldOnce(5));
  EXPECT_EQ(later.LastJournal(), 0) << "the newest journal is known only of the file it was taken into";
}

}  // namespace
