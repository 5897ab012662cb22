// The automatic-rule table: names per bill book on add and modify, ids,
// the kept history, announcements, the file and failed saves; due points
// minus history, bills deleted through the bill-record table making their
// points due again, and the preview of a rule's points.

#include "tables/rules/br_automation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/testing/scoped_time_zone.h"
#include "base/time/time_format.h"
#include "base/time/time_parse.h"
#include "host/api/vexo_xml.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tables/testing/bill_file_fixture.h"
#include "tables/testing/blocked_folder.h"
#include "tables/testing/change_log.h"
#include "tables/testing/table_test_root.h"
#include "tables/xml_table/table_document.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::TableChanges;
using zel_test::TablesRoot;

int32_t T(const char* text) { return base::ParseDateTime(text); }

// The vector's order is kept, so comparing these texts also checks that due points come in
// ascending order.
std::vector<std::string> Texts(const std::vector<int32_t>& points) {
  std::vector<std::string> texts;
  for (int32_t point : points) texts.push_back(base::FormatDateTime(point, false).substr(0, 16));
  return texts;
}

// The id stays unset, as Add assigns it. A name too long for the array is cut and still
// terminated.
TB_BRAutomation Rule(int32_t bill_book, const char* name) {
  TB_BRAutomation rule;
  rule.bill_book = bill_book;
  std::snprintf(rule.name, sizeof(rule.name), "%s", name);
  return rule;
}

BRAWorkTime Work(int32_t period, int32_t from, int32_t to, int32_t assign = 0) {
  BRAWorkTime work;
  work.t_from = from;
  work.t_to = to;
  work.period = period;
  work.period_assgin = assign;
  return work;
}

// `br_id` is the id of the recorded bill, not of the rule: history added with bill 71 reads back
// as br_id 71.
BRABill Entry(int32_t point, int32_t bill) {
  BRABill entry;
  entry.t_record = point;
  entry.br_id = bill;
  return entry;
}

// Loads the file through a document of its own, so a check sees what is on disk and not what the
// table holds in memory. The load result is not looked at; callers judge by the contents.
BRASaveRoot ReadFile(const std::string& path) {
  BRASaveRoot root;
  CTableDocument(TablesRoot(), "temp").Load(path.c_str(), MdClassOf<BRASaveRoot>(), &root);
  return root;
}

class BRAutomation : public testing::Test {
 protected:
  void SetUp() override {
    // The change log is shared by the whole test program, so entries from an earlier test would
    // spoil the counts.
    TableChanges().clear();
    // No file exists yet, so Open answers false, but it keeps the path and the first successful
    // save creates the file there.
    ASSERT_FALSE(table_.Open(path_.c_str()));
  }

  // Declared before `path_`, whose initializer uses it. Members are destroyed in reverse order, so
  // the folder goes last.
  zel_test::TempDir dir_;
  std::string path_ = dir_ / "br_automation.xml";
  CBRAutomation table_{TablesRoot(), &zel_test::RecordTableChange};
};

TEST_F(BRAutomation, NamesAreUniquePerBillBookOnAddAndModify) {
  auto rent1 = Rule(1, "rent");
  auto rent2 = Rule(2, "rent");
  auto salary1 = Rule(1, "salary");
  auto again = Rule(1, "rent");
  EXPECT_EQ(table_.Add(1, &rent1), 0);
  EXPECT_EQ(table_.Add(2, &rent2), 0);
  EXPECT_EQ(table_.Add(1, &salary1), 0);
  // The answers are compared as plain numbers: 0 is kTableOk, 8 kTableBadParam, 9 kTableNameTaken,
  // 10 kTableNotFound and 15 kTableFileError.
  EXPECT_EQ(table_.Add(1, &again), 9);
  // Ids run through all bill books together: the third rule added gets 3 although it is only the
  // second of book 1.
  EXPECT_EQ(salary1.id, 3);

  auto renamed = salary1;
  std::snprintf(renamed.name, sizeof(renamed.name), "rent");
  EXPECT_EQ(table_.Modify(renamed), 9);
  EXPECT_STREQ(table_.FindById(3)->name, "salary");
  // Moving the rule to book 2 does not help, because the name is checked in the new book, where
  // rule 2 is already called "rent".
  renamed.bill_book = 2;
  EXPECT_EQ(table_.Modify(renamed), 9);
  // Names differ by case, so "Rent" can stand beside "rent". This call also moves rule 3 from book
  // 1 to book 2.
  std::snprintf(renamed.name, sizeof(renamed.name), "Rent");
  EXPECT_EQ(table_.Modify(renamed), 0);
  // The search for a clash must skip the rule being modified, or no rule could be changed without
  // a new name.
  EXPECT_EQ(table_.Modify(rent1), 0);  // its own name
  auto unknown = Rule(1, "x");
  unknown.id = 9;
  EXPECT_EQ(table_.Modify(unknown), 10);

  // The stale entry shows that the output is replaced: appending would leave three rules and shift
  // the index checked below.
  std::vector<TB_BRAutomation> book2{Rule(0, "stale")};
  EXPECT_EQ(table_.GetByBillBook(2, &book2), 2);
  EXPECT_STREQ(book2[1].name, "Rent");
  EXPECT_EQ(table_.FindByName(2, "Rent")->id, 3);
  EXPECT_EQ(table_.FindByName(1, "Rent"), nullptr);
}

TEST_F(BRAutomation, ModifyMergesSpansKeepsHistoryAndEveryChangeIsAnnouncedAndSaved) {
  auto a = Rule(1, "a");
  auto b = Rule(1, "b");
  auto c = Rule(1, "c");
  ASSERT_EQ(table_.Add(1, &a), 0);
  ASSERT_EQ(table_.Add(1, &b), 0);
  ASSERT_EQ(table_.Add(1, &c), 0);
  // Gives the rule a history that the modify below must not lose.
  ASSERT_EQ(table_.AddHistory(b.id, {71}, {T("2015-01-01")}), 0);

  auto changed = b;
  changed.money = -12.5;
  // Modify has to ignore this history: bill 71 is still the only entry afterwards.
  changed.vec_history_br = {Entry(5, 5)};
  // Two touching spans in reverse order, stored as the single span [10, 30).
  changed.vec_time_exclude = {{20, 30}, {10, 20}};
  ASSERT_EQ(table_.Modify(changed), 0);
  const TB_BRAutomation* stored = table_.FindById(b.id);
  EXPECT_EQ(stored->money, -12.5);
  ASSERT_EQ(stored->vec_history_br.size(), 1u);
  EXPECT_EQ(stored->vec_history_br[0].br_id, 71);
  ASSERT_EQ(stored->vec_time_exclude.size(), 1u);
  EXPECT_EQ(stored->vec_time_exclude[0].t_to, 30);

  // An unknown id changes nothing and is not announced, which the count of changes below relies
  // on.
  EXPECT_EQ(table_.Delete(9), 10);
  ASSERT_EQ(table_.Delete(b.id), 0);
  // Three adds, one modify and one delete. Adding history is not announced as a change of the
  // rule.
  ASSERT_EQ(TableChanges().size(), 5u);
  EXPECT_EQ(TableChanges()[3].type, "TB_BRAutomation");
  // Operation 1 is a modify and 2 a delete.
  EXPECT_EQ(TableChanges()[3].operation, 1);
  EXPECT_EQ(TableChanges()[4].operation, 2);
  EXPECT_EQ(TableChanges()[4].id, 18);
  // The delete announcement carries the id of the removed rule, here 2 for "b".
  EXPECT_EQ(TableChanges()[4].ids, std::vector<int32_t>{2});

  const BRASaveRoot file = ReadFile(path_);
  ASSERT_EQ(file.vec_bra_rule.size(), 2u);
  EXPECT_EQ(file.vec_bra_rule[1].id, 3);
  auto d = Rule(1, "d");
  ASSERT_EQ(table_.Add(1, &d), 0);
  // The largest id left is 3, so the next is 4, and the gap at 2 is not filled.
  EXPECT_EQ(d.id, 4);
}

TEST_F(BRAutomation, OpenSortsRulesAndHistoriesAndKeepsThemWhenALoadFails) {
  BRASaveRoot root;
  auto later = Rule(1, "later");
  later.id = 7;
  later.vec_history_br = {Entry(T("2015-03-01"), 3), Entry(T("2015-01-01"), 1), Entry(T("2015-02-01"), 2)};
  later.vec_time_work = {Work(BRA_PERIOD_DAY, T("2015-01-01"), T("2016-01-01"))};
  auto first = Rule(1, "first");
  first.id = 2;
  // Rule 7 stands before rule 2 and its history is out of order. The file is written through a
  // plain document because the test needs this unsorted state on disk.
  root.vec_bra_rule = {later, first};
  ASSERT_TRUE(
      CTableDocument(TablesRoot(), "temp").Save(path_.c_str(), MdClassOf<BRASaveRoot>(), &root, kVexoXmlAttributeForm));

  ASSERT_TRUE(table_.Open(path_.c_str()));
  ASSERT_NE(table_.FindById(2), nullptr);
  const TB_BRAutomation* loaded = table_.FindById(7);
  ASSERT_NE(loaded, nullptr);
  // The bills are numbered by the date of their points, so sorted history reads 1, 2, 3.
  EXPECT_EQ(loaded->vec_history_br[0].br_id, 1);
  EXPECT_EQ(loaded->vec_history_br[2].br_id, 3);
  EXPECT_EQ(loaded->vec_time_work[0].t_to, T("2016-01-01"));
  EXPECT_EQ(table_.FindById(3), nullptr);

  // A well-formed file with a different root element, so it is the type of the root that makes the
  // load fail.
  ASSERT_TRUE(zel_test::WriteTextFile(dir_ / "other.xml", "<rt_TB_BRTemplate total=\"0\"/>"));
  EXPECT_FALSE(table_.Open((dir_ / "other.xml").c_str()));
  // Rule 7 came from the first file, so finding it shows that the failed load left the rules
  // alone.
  EXPECT_NE(table_.FindById(7), nullptr);
}

// On a full disk a refused rule once stayed in memory: the next save wrote
// it, and adding it again was refused as taken. A history follows the bills
// recorded for it, which are journalled: it stays.
TEST_F(BRAutomation, AFailedSaveAnswers15AndUndoesTheChangeButNotTheHistory) {
  // A folder of its own, which can be blocked without touching the fixture's folder.
  const std::string folder = dir_ / "set";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  // A null callback is allowed; this test looks at answers and stored rules, not at announcements.
  CBRAutomation table(TablesRoot(), nullptr);
  EXPECT_FALSE(table.Open((folder + "/br_automation.xml").c_str()));
  auto a = Rule(1, "a");
  ASSERT_EQ(table.Add(1, &a), 0);
  auto b = Rule(1, "b");
  {
    zel_test::BlockedFolder blocked(folder);
    // If the folder were still writable the saves would succeed and the checks below would mean
    // nothing, so the test stops here.
    ASSERT_TRUE(blocked.blocked());
    EXPECT_EQ(table.Add(1, &b), 15);
    EXPECT_EQ(table.FindByName(1, "b"), nullptr);
    auto changed = a;
    changed.money = 3;
    EXPECT_EQ(table.Modify(changed), 15);
    // The new amount was already in memory when the save failed, so this shows that the old rule
    // was put back.
    EXPECT_EQ(table.FindById(a.id)->money, a.money);
    EXPECT_EQ(table.AddHistory(a.id, {5}, {T("2015-01-01")}), 15);
    // The entry stays although the call answered 15, unlike the add, modify and delete around it.
    EXPECT_EQ(table.FindById(a.id)->vec_history_br.size(), 1u);
    EXPECT_EQ(table.Save(), 15);
    EXPECT_EQ(table.Delete(a.id), 15);
    EXPECT_NE(table.FindById(a.id), nullptr);
  }
  // The folder is writable again once the block has ended. The answer 0 instead of 9 shows that
  // the refused "b" left no name behind.
  EXPECT_EQ(table.Add(1, &b), 0);
}

TEST_F(BRAutomation, HistoryCallsAnswerForUnknownRulesAndEntries) {
  auto a = Rule(1, "a");
  ASSERT_EQ(table_.Add(1, &a), 0);
  EXPECT_EQ(table_.AddHistory(5, {1}, {10}), 10);
  EXPECT_EQ(table_.RemoveHistory(5, 1, 10), 10);
  // No run has been recorded yet, so the count is 0.
  EXPECT_EQ(table_.GetLastRunCount(1), 0);

  // The lists pair up by index: bill 11 belongs to point 200 and bill 12 to point 100, given in
  // descending order of points.
  ASSERT_EQ(table_.AddHistory(1, {11, 12}, {200, 100}), 0);
  EXPECT_EQ(table_.GetLastRunCount(1), 2);
  EXPECT_EQ(table_.RemoveHistory(1, 11, 100), 8);  // bill 11 was recorded for 200
  EXPECT_EQ(table_.RemoveHistory(1, 12, 100), 0);
  // The entry was removed by the call before, so the same pair is now a bad parameter.
  EXPECT_EQ(table_.RemoveHistory(1, 12, 100), 8);

  // With the file gone, finding it again below proves that the next call saved.
  ASSERT_TRUE(std::remove(path_.c_str()) == 0);
  // A run without bills is still a run: it sets the last-run count from 2 to 0.
  EXPECT_EQ(table_.AddHistory(1, {}, {}), 0);
  EXPECT_EQ(table_.GetLastRunCount(1), 0);
  EXPECT_EQ(ReadFile(path_).vec_bra_rule.size(), 1u);  // saved all the same
  // The leftover 7 must be cleared even for an unknown rule, not just when points are found.
  std::vector<int32_t> due{7};
  EXPECT_EQ(table_.GetDuePoints(5, T("2030-01-01"), &due), 0);
  EXPECT_TRUE(due.empty());
}

// The delete checker once rewrote the whole rule file for every automatic
// bill deleted, also when no history entry recorded that bill.
TEST_F(BRAutomation, TheDeleteCheckerSavesOnlyWhenItRemovedAHistoryEntry) {
  auto a = Rule(1, "a");
  ASSERT_EQ(table_.Add(1, &a), 0);
  ASSERT_EQ(table_.AddHistory(a.id, {11}, {100}), 0);
  // Bill 12 has the same point as the history entry of bill 11, so a match by point alone would
  // wrongly remove that entry.
  TB_BillRecord bill = zel_test::MakeBill(12, 1, 100, -1);
  // The flag marks the bill as automatic, and create_by names the rule whose history is searched.
  bill.entity_flag = FLAG_BY_AUTOMATION;
  bill.create_by = a.id;
  // A blank line the table never writes tells whether the file was rewritten.
  const std::string marked = zel_test::ReadTextFile(path_) + "\r\n";
  ASSERT_TRUE(zel_test::WriteTextFile(path_, marked));
  // The bills come as a half-open range, so the end pointer is one past the single bill.
  EXPECT_TRUE(CBRAutomation::OnBillRecordChanged(kTableChangeDelete, &table_, &bill, &bill + 1));
  EXPECT_EQ(zel_test::ReadTextFile(path_), marked);  // bill 12 was never recorded
  // Now both bill and point match the entry, so it is removed and the file is saved.
  bill.id = 11;
  EXPECT_TRUE(CBRAutomation::OnBillRecordChanged(kTableChangeDelete, &table_, &bill, &bill + 1));
  // The rewritten file lacks the extra blank line, and its history has changed as well.
  EXPECT_NE(zel_test::ReadTextFile(path_), marked);
  EXPECT_TRUE(ReadFile(path_).vec_bra_rule[0].vec_history_br.empty());
}

// A rule run as the owner runs it: one automatic bill per due point, then
// the pairs handed back as history.
std::vector<int32_t> RunRule(CBRAutomation& rules, CTBBillRecord& bills, int32_t id, int32_t now) {
  std::vector<int32_t> due;
  rules.GetDuePoints(id, now, &due);
  std::vector<int32_t> ids;
  for (int32_t point : due) {
    TB_BillRecord bill = zel_test::MakeBill(0, 1, point, -1500);
    bill.entity_flag = FLAG_BY_AUTOMATION;
    bill.create_by = id;
    EXPECT_EQ(bills.Add(&bill), 0);
    // Adding the bill filled in its new id, which the history needs.
    ids.push_back(bill.id);
  }
  // Both lists were built in the same loop order, so each bill is paired with the point it was
  // made for.
  EXPECT_EQ(rules.AddHistory(id, ids, due), 0);
  return ids;
}

class BRAutomationDue : public BRAutomation, public testing::WithParamInterface<const char*> {};

TEST_P(BRAutomationDue, DuePointsLeaveOutHistoryAndDeletedBillsComeDueAgain) {
  // Set first, because the rule's dates are parsed below and must be read under the zone being
  // tested.
  zel_test::ScopedTimeZone zone(GetParam());
  auto rent = Rule(1, "rent");
  // Day 31 stands for the last day of each month. The excluded span is April, which takes out the
  // 30th.
  rent.vec_time_work = {Work(BRA_PERIOD_MONTH, T("2015-01-20"), T("2015-12-01"), 31)};
  rent.vec_time_exclude = {{T("2015-04-01"), T("2015-05-01")}};
  // Stored first, so the rule under test is not the first one in the table and a lookup that took
  // the first rule would fail.
  auto noise = Rule(1, "noise");
  ASSERT_EQ(table_.Add(1, &noise), 0);
  ASSERT_EQ(table_.Add(1, &rent), 0);
  CTBBillRecord bills(nullptr);
  // From here on each bill deleted from `bills` reaches the rule table, which drops the matching
  // history entry.
  bills.AddChecker(&CBRAutomation::OnBillRecordChanged, &table_);

  // Points from the earliest schedule start up to now, now itself not due.
  const int32_t now = T("2015-06-30");
  std::vector<int32_t> due;
  // The last days of January to May are five points; April is excluded, and 30 June equals `now`,
  // so four remain.
  EXPECT_EQ(table_.GetDuePoints(rent.id, now, &due), 4);
  EXPECT_EQ(Texts(due),
            (std::vector<std::string>{"2015-01-31 00:00", "2015-02-28 00:00", "2015-03-31 00:00", "2015-05-31 00:00"}));
  const std::vector<int32_t> ids = RunRule(table_, bills, rent.id, now);
  EXPECT_EQ(table_.GetLastRunCount(rent.id), 4);
  EXPECT_EQ(table_.GetDuePoints(rent.id, now, &due), 0);
  // One second later 30 June lies before `now` and is the only point without a bill.
  EXPECT_EQ(RunRule(table_, bills, rent.id, T("2015-06-30 00:00:01")).size(), 1u);

  // Deleting one automatic bill frees exactly its point, on disk too.
  ASSERT_EQ(bills.Delete(ids[1]), 0);
  // A second table loads the file afresh, so the freed point must have been saved by the delete
  // and not just changed in memory.
  CBRAutomation reloaded(TablesRoot(), nullptr);
  ASSERT_TRUE(reloaded.Open(path_.c_str()));
  EXPECT_EQ(reloaded.GetDuePoints(rent.id, now, &due), 1);
  EXPECT_EQ(Texts(due), std::vector<std::string>{"2015-02-28 00:00"});

  // A bill moved onto another point of its rule frees neither point.
  TB_BillRecord moved = *bills.FindById(ids[2]);
  // The bill for 31 March now carries the date of 31 January, a point that another bill holds in
  // the history.
  moved.t_time = T("2015-01-31");
  ASSERT_EQ(bills.Modify(moved), 0);
  ASSERT_EQ(bills.Delete(ids[2]), 0);
  // Deleting it looks for its id together with 31 January. That pair does not exist, so only the
  // February point freed earlier is due.
  EXPECT_EQ(table_.GetDuePoints(rent.id, now, &due), 1);

  // A bill made by hand never touches a history.
  TB_BillRecord by_hand = zel_test::MakeBill(0, 1, T("2015-01-31"), 10);
  // It names the rule in create_by and sits on one of its points, but lacks the automation flag,
  // so the checker passes over it.
  by_hand.create_by = rent.id;
  ASSERT_EQ(bills.Add(&by_hand), 0);
  ASSERT_EQ(bills.DeleteMany({by_hand.id, ids[0], ids[3]}), 0);
  // The deleted bills of 31 January and 31 May free their points, which join 28 February. 31 March
  // stays out, as its entry is still in the history.
  EXPECT_EQ(table_.GetDuePoints(rent.id, now, &due), 3);
  EXPECT_EQ(Texts(due), (std::vector<std::string>{"2015-01-31 00:00", "2015-02-28 00:00", "2015-05-31 00:00"}));
}

INSTANTIATE_TEST_SUITE_P(Zones, BRAutomationDue, testing::Values("Asia/Shanghai", "America/New_York"));

TEST_F(BRAutomation, ThePreviewOfARuleRunningIn2027ShowsItsPointsWithTheirBills) {
  auto rule = Rule(1, "2027");
  // Weekday 1 is Monday: 1, 8, 15 and 22 March 2027. The 29th is a Monday too, but it is t_to and
  // so excluded.
  rule.vec_time_work = {Work(BRA_PERIOD_WEEK, T("2027-03-01"), T("2027-03-29"), 1)};
  ASSERT_EQ(table_.Add(1, &rule), 0);
  ASSERT_EQ(table_.AddHistory(rule.id, {501}, {T("2027-03-08")}), 0);

  const int32_t now = T("2026-12-14 17:00");
  // The end is the schedule's own t_to, 29 March 2027. A window counted from `now` backwards would
  // miss a rule that starts later.
  const int32_t end = CBRAutomation::PreviewWindowEnd(rule.vec_time_work, now);
  std::vector<BRAPoint> points{BRAPoint()};
  // The excluded day is 22 March, which leaves three of the four Mondays. The default entry
  // already in `points` must be replaced.
  ASSERT_EQ(table_.PreviewPoints(rule.id, 0, end, rule.vec_time_work, {{T("2027-03-22"), T("2027-03-23")}}, &points),
            3);
  EXPECT_EQ(points[0].t_point, T("2027-03-01"));
  EXPECT_EQ(points[0].br_id, 0);
  EXPECT_EQ(points[1].t_point, T("2027-03-08"));
  EXPECT_EQ(points[1].br_id, 501);
  EXPECT_EQ(points[2].t_point, T("2027-03-15"));

  // A rule not stored yet previews its points without bills.
  EXPECT_EQ(table_.PreviewPoints(0, 0, end, rule.vec_time_work, {}, &points), 4);
  EXPECT_EQ(points[1].br_id, 0);
}

}  // namespace
