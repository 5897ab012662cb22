// Each change a pending journal holds is taken where the bill file lacks it
// and passed over where the file holds it or a later state of the bill: the
// ids of new bills are given once, a journal judged again or copied back is
// finished in silence, and every way back the boxes and the README advise
// ends with every acknowledged bill and no box.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "biz_fa_src/testing/full_disk.h"
#include "biz_fa_src/testing/set_sessions.h"
#include "metadata/codecs/vexo_action_segment.h"
#include "platform/message_box.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/xml_table/table_change_callback.h"

namespace {

namespace fs = std::filesystem;
using zel_test::Bills;
using zel_test::LoginTold;
using zel_test::ReadTextFile;

constexpr char kSet[] = "./acc_data/S";
constexpr char kHistory[] = "./acc_data/S/history";
constexpr char kBillFile[] = "./acc_data/S/bill_record.dat";

class JudgementTest : public zel_test::SetSessionsTest {
 protected:
  void SetUp() override {
    SetSessionsTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Close());
  }
  // A login telling nothing and showing `held`, its totals included.
  void ExpectQuietLogin(const Bills& held, int answer = 0) {
    Bills bills;
    const LoginTold told = LoginTelling(&bills, answer);
    EXPECT_EQ(told.boxes, std::vector<std::string>{});
    EXPECT_EQ(bills, held);
    ExpectTotalsOf(held);
    ASSERT_NO_FATAL_FAILURE(Close());
  }
  // Every id acknowledged for a bill is new.
  void Remember(const Bills& held) {
    for (const auto& [id, money] : held) given_.insert(id);
  }
  void ExpectNewIds(const BillRecord& bill) {
    EXPECT_EQ(given_.count(bill.id), 0u) << "id " << bill.id << " given again";
    given_.insert(bill.id);
  }
  BillRecord AddNew(double money, Bills* held) {
    const BillRecord bill = Add(money, held);
    ExpectNewIds(bill);
    return bill;
  }
  std::set<int32_t> given_;
};

// Regression: new ids started above the bill file's last row. A bill added
// after the newest bill was deleted took that bill's id: the next login
// took its journal for one the file already held, set it aside and told of
// it, and each later session's first bill took that id again.
TEST_F(JudgementTest, ABillAddedAfterTheNewestWasDeletedKeepsAnIdOfItsOwn) {
  const struct {
    const char* story;
    bool same_session;  // the deletion and the addition in one session
    int idle_sessions;  // sessions that change nothing in between
    bool delete_every_bill;
  } kStories[] = {
      {"a later session", false, 0, false},
      {"the same session", true, 0, false},
      {"after sessions that change nothing", false, 2, false},
      {"every bill deleted", false, 0, true},
  };
  // The stories follow one another in the one set.
  Bills held;
  std::vector<BillRecord> live;
  for (const auto& story : kStories) {
    SCOPED_TRACE(story.story);
    ASSERT_NO_FATAL_FAILURE(Session([&] {
      for (double money : {-1.0, -2.0, -3.0}) live.push_back(AddNew(money, &held));
    }));
    for (int round = 0; round < 5; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      const auto delete_newest = [&] {
        if (story.delete_every_bill) {
          for (const BillRecord& bill : live) Delete(bill, &held);
          live.clear();
        } else {
          Delete(live.back(), &held);
          live.pop_back();
        }
      };
      if (story.same_session) {
        ASSERT_NO_FATAL_FAILURE(Session([&] {
          delete_newest();
          live.push_back(AddNew(-10.0 - round, &held));
        }));
      } else {
        ASSERT_NO_FATAL_FAILURE(Session(delete_newest));
        for (int idle = 0; idle < story.idle_sessions; ++idle) ASSERT_NO_FATAL_FAILURE(Session([] {}));
        ASSERT_NO_FATAL_FAILURE(Session([&] { live.push_back(AddNew(-10.0 - round, &held)); }));
      }
      ASSERT_NO_FATAL_FAILURE(ExpectQuietLogin(held));
      EXPECT_EQ(NamesStarting(kSet, "0").size(), 0u) << "a journal set aside";
    }
  }
}

// Regression: a journal whose session changed one bill twice, or added a
// bill and changed it, was asked about as "partly in the bill file" when it
// was judged again, and "是" undid the later change.
TEST_F(JudgementTest, AJournalJudgedAgainIsFinishedInSilence) {
  Bills held;
  BillRecord twice;
  ASSERT_NO_FATAL_FAILURE(Session([&] { twice = Add(-1, &held); }));
  ASSERT_NO_FATAL_FAILURE(Session([&] {
    Change(&twice, -2, &held);
    Change(&twice, -3, &held);
    BillRecord added = Add(-4, &held);
    Change(&added, -5, &held);
  }));
  const std::string journal = JournalNames(kSet).at(0);
  const std::string record = ReadTextFile(std::string(kSet) + "/bill_record.taken");
  const struct {
    const char* how;
    std::function<void()> make;
  } kWays[] = {
      {"the history could not take it", [] {}},
      {"a crash between the bill file's rename and the journal's move",
       [&] {
         ASSERT_TRUE(zel_test::WriteTextFile(std::string(kSet) + "/bill_record.taken", record));
         fs::rename(std::string(kHistory) + "/" + journal, std::string(kSet) + "/" + journal);
       }},
      {"copied back from the history as the boxes advise",
       [&] {
         ASSERT_TRUE(zel_test::CopyFileTo(std::string(kHistory) + "/" + journal, std::string(kSet) + "/" + journal));
       }},
  };
  for (const auto& way : kWays) {
    SCOPED_TRACE(way.how);
    if (std::string(way.how) == "the history could not take it") {
      // A file where the history folder should be: the journal stays.
      const std::string moved = std::string(kHistory) + ".moved";
      fs::rename(kHistory, moved);
      ASSERT_TRUE(zel_test::WriteTextFile(kHistory, "not a folder"));
      Bills bills;
      LoginTelling(&bills);
      ASSERT_NO_FATAL_FAILURE(Close());
      fs::remove(kHistory);
      fs::rename(moved, kHistory);
      ASSERT_EQ(JournalNames(kSet), std::vector<std::string>{journal});
    } else {
      way.make();
    }
    ASSERT_NO_FATAL_FAILURE(ExpectQuietLogin(held, platform::IDYES));
    EXPECT_EQ(JournalNames(kSet), std::vector<std::string>{});
  }
}

// Regression: the damaged file's and the totals' boxes said to put the bill
// file back from a backup with the journals of history/ modified later
// than the backup. Done so, a journal that only added bills was asked about
// as "maybe deleted" (default 否: bills missing), the journal that held the
// backup's waiting bills was left out by its time, and a bill recorded
// before the journals came back took the id of one of theirs.
TEST_F(JudgementTest, TheRestoreTheBoxesAdviseKeepsEveryBill) {
  Bills held;
  std::vector<BillRecord> bills;
  ASSERT_NO_FATAL_FAILURE(Session([&] {
    for (int i = 1; i <= 6; ++i) bills.push_back(Add(-1.0 * i, &held));
  }));
  ASSERT_NO_FATAL_FAILURE(Session([&] {
    for (int i = 1; i <= 4; ++i) Add(-10.0 * i, &held);
    Delete(bills[5], &held);
  }));
  // A backup after a normal 退出: journal 2 waits in it.
  Run({"/bin/cp", "-a", kSet, "./backup"});
  ASSERT_NO_FATAL_FAILURE(Session([&] {
    Add(-100, &held);
    Change(&bills[0], -7, &held);
    Delete(bills[1], &held);
  }));
  ASSERT_NO_FATAL_FAILURE(Session([&] { bills.push_back(Add(-200, &held)); }));
  ASSERT_NO_FATAL_FAILURE(Session([&] { Delete(bills.back(), &held); }));
  ASSERT_NO_FATAL_FAILURE(Session([] {}));  // every journal retired

  // The bill file lost: put back from the backup alone.
  ASSERT_TRUE(zel_test::CopyFileTo("./backup/bill_record.dat", kBillFile));
  Bills bills_now;
  const LoginTold told = LoginTelling(&bills_now);
  ASSERT_EQ(told.boxes.size(), 1u) << ::testing::PrintToString(told.boxes);
  // A bill recorded before the journals come back.
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  BillRecord recorded = Add(-300, &held);
  ASSERT_NO_FATAL_FAILURE(Close());
  // What the box names: every journal of the history, back into the set folder.
  const std::vector<std::string> retired = JournalNames(kHistory);
  ASSERT_EQ(retired.size(), 5u);
  for (const std::string& name : {retired.front(), retired.back()}) {
    EXPECT_NE(told.boxes[0].find(name), std::string::npos) << name << ": " << told.boxes[0];
  }
  for (const std::string& name : retired) {
    ASSERT_TRUE(zel_test::CopyFileTo(std::string(kHistory) + "/" + name, std::string(kSet) + "/" + name));
  }
  EXPECT_EQ(std::count_if(held.begin(), held.end(), [&](const auto& bill) { return bill.first == recorded.id; }), 1);
  ASSERT_NO_FATAL_FAILURE(ExpectQuietLogin(held));
  ASSERT_NO_FATAL_FAILURE(ExpectQuietLogin(held));
}

// Regression: a journal set aside and renamed back, as the README says, was
// set aside again without a word once any later journal had been replayed.
TEST_F(JudgementTest, ASetAsideJournalComesBackWhenRenamedAtAnyLaterTime) {
  Bills copy_held;
  ASSERT_NO_FATAL_FAILURE(Session([&] { Add(-1, &copy_held); }));
  ASSERT_NO_FATAL_FAILURE(Session([] {}));
  Run({"/bin/cp", "-a", kSet, "./copy"});
  Bills later = copy_held;
  ASSERT_NO_FATAL_FAILURE(Session([&] { Add(-2, &later); }));
  BillRecord fourth;
  ASSERT_NO_FATAL_FAILURE(Session([&] { fourth = Add(-3, &later); }));
  Remember(later);
  const std::string journal = JournalNames(kSet).at(0);
  // The copy merged back over the folder: the waiting journal is asked
  // about and, as the person chose, set aside.
  Run({"/bin/cp", "-a", "./copy/.", std::string(kSet) + "/"});
  Bills bills;
  LoginTold told = LoginTelling(&bills, platform::IDNO);
  ASSERT_EQ(told.boxes.size(), 1u);
  EXPECT_EQ(bills, copy_held);
  ASSERT_NO_FATAL_FAILURE(Close());
  // Later sessions, each replayed: their bills take ids of their own.
  Bills held = copy_held;
  for (int session = 0; session < 3; ++session) {
    ASSERT_NO_FATAL_FAILURE(Session([&] { AddNew(-10.0 - session, &held); }));
  }
  ASSERT_NO_FATAL_FAILURE(ExpectQuietLogin(held));
  // Renamed back: its bill comes back, beside the later ones.
  const std::vector<std::string> aside = NamesStarting(kSet, journal + ".set-aside-");
  ASSERT_EQ(aside.size(), 1u);
  fs::rename(std::string(kSet) + "/" + aside[0], std::string(kSet) + "/" + journal);
  held[fourth.id] = fourth.money;
  told = LoginTelling(&bills);
  EXPECT_EQ(bills, held);
  // The copy's account totals never counted it: they are brought in.
  EXPECT_EQ(told.boxes, std::vector<std::string>{});
  ExpectTotalsOf(held);
  EXPECT_EQ(JournalNames(kSet), std::vector<std::string>{});
  EXPECT_EQ(NamesStarting(kSet, journal).size(), 0u);
  ASSERT_NO_FATAL_FAILURE(Close());
}

// What builds before this one left: the newest bill deleted, then each
// later session's first bill given that bill's id again, and each such
// session's journal set aside as "replayed" (its bills booked on the
// account all the same). Renamed back, every one of those bills comes
// back: the first under the id it was given, which the history shows was
// another bill's, the later ones under new ids.
TEST_F(JudgementTest, JournalsAnOlderBuildSetAsideComeBackWhenRenamed) {
  Bills held;
  BillRecord newest;
  ASSERT_NO_FATAL_FAILURE(Session([&] {
    Add(-1, &held);
    Add(-2, &held);
    newest = Add(-3, &held);
  }));
  ASSERT_NO_FATAL_FAILURE(Session([&] { Delete(newest, &held); }));
  ASSERT_NO_FATAL_FAILURE(Session([] {}));
  // Two sessions' journals as that build set them aside, each adding a
  // bill under the deleted bill's id.
  const std::vector<std::string> names = {"00000003_20261201000000.act", "00000004_20261202000000.act"};
  double booked = 0;
  for (size_t at = 0; at < names.size(); ++at) {
    const std::string path = std::string(kSet) + "/" + names[at];
    {
      CVexoActionSegment journal(env_.root(), path.c_str());
      TB_BillRecord bill{};
      bill.id = newest.id;
      bill.project = 1;
      bill.person = 1;
      bill.accounting_account = 1;
      bill.bill_type = zel_test::DefaultCategoryId(-1);
      bill.money = -10.0 - static_cast<double>(at);
      bill.t_time = 1700000000;
      bill.t_create = bill.t_last_modify = 1764547200 + static_cast<int32_t>(at) * 86400;
      bill.create_by = bill.last_modify_by = 1;
      ASSERT_TRUE(journal.Append(kTableChangeAdd, MdClassOf<TB_BillRecord>(), &bill));
      booked += -bill.money;
    }
    fs::rename(path, path + ".replayed-20261203-000000");
  }
  {
    CTBAccountingAccount accounts(env_.root(), nullptr);
    ASSERT_TRUE(accounts.Open("./acc_data/S/accounting_account.xml", "./acc_data/S/acc_transfer.xml"));
    ASSERT_EQ(accounts.SetTotals(1, 0, 6 - 3 + booked, 0, 0), 0);
  }
  // That build recorded their numbers in the set's counter.
  ASSERT_NO_FATAL_FAILURE(Open());
  finace_->get_finace_cfg()->n_last_action_id = 3;
  ASSERT_TRUE(finace_->increment_act_id());
  ASSERT_NO_FATAL_FAILURE(Close());
  // A bill of this build's takes an id of its own, above theirs.
  BillRecord own;
  ASSERT_NO_FATAL_FAILURE(Session([&] { own = Add(-20, &held); }));
  EXPECT_GT(own.id, newest.id);
  for (const std::string& name : names) {
    fs::rename(std::string(kSet) + "/" + name + ".replayed-20261203-000000", std::string(kSet) + "/" + name);
  }
  Bills bills;
  const LoginTold told = LoginTelling(&bills);
  ASSERT_EQ(bills.size(), held.size() + 2) << ::testing::PrintToString(bills);
  EXPECT_EQ(bills[newest.id], -10);
  double total = 0;
  for (const auto& [id, money] : bills) total += money;
  EXPECT_DOUBLE_EQ(total, -1 - 2 - 20 - 10 - 11);
  ASSERT_EQ(told.boxes.size(), 1u) << ::testing::PrintToString(told.boxes);
  EXPECT_NE(told.boxes[0].find("换用新的编号"), std::string::npos) << told.boxes[0];
  EXPECT_NE(told.boxes[0].find(names[1]), std::string::npos) << told.boxes[0];
  ExpectTotalsOf(bills);
  ASSERT_NO_FATAL_FAILURE(Close());
  ASSERT_NO_FATAL_FAILURE(ExpectQuietLogin(bills));
}

// Writes a journal of another set into this set's folder: it adds a bill
// under `added` and changes bill `changed`, both with creations of its own.
void WriteOtherSetsJournal(CHalcorRoot* root, const std::string& path, int32_t added, int32_t changed) {
  CVexoActionSegment journal(root, path.c_str());
  for (const int32_t id : {added, changed}) {
    TB_BillRecord bill{};
    bill.id = id;
    bill.project = 1;
    bill.person = 1;
    bill.accounting_account = 1;
    bill.bill_type = zel_test::DefaultCategoryId(-1);
    bill.money = -999;
    bill.t_create = 1000 + id;
    bill.create_by = 7;
    bill.t_last_modify = 2000000000;
    ASSERT_TRUE(journal.Append(id == added ? kTableChangeAdd : kTableChangeModify, MdClassOf<TB_BillRecord>(), &bill));
  }
}

// Regression: another set's journal copied into the folder replaced the
// bills of its ids, and only the totals box told.
TEST_F(JudgementTest, AnotherSetsJournalNeverReplacesABill) {
  Bills held;
  ASSERT_NO_FATAL_FAILURE(Session([&] {
    for (double money : {-1.0, -2.0, -3.0}) Add(money, &held);
  }));
  ASSERT_NO_FATAL_FAILURE(Session([] {}));
  // Numbered as one of this set's own could be.
  const std::string path = std::string(kSet) + "/00000001_20200101000000.act";
  ASSERT_NO_FATAL_FAILURE(WriteOtherSetsJournal(env_.root(), path, 4, 2));
  const std::string bytes = ReadTextFile(path);
  Bills bills;
  const LoginTold told = LoginTelling(&bills);
  EXPECT_EQ(bills, held);
  ExpectTotalsOf(held);
  ASSERT_EQ(told.boxes.size(), 1u) << ::testing::PrintToString(told.boxes);
  EXPECT_NE(told.boxes[0].find(path), std::string::npos) << told.boxes[0];
  EXPECT_NE(told.boxes[0].find("另一个账套"), std::string::npos) << told.boxes[0];
  const std::vector<std::string> aside = NamesStarting(kSet, "00000001_20200101000000.act.set-aside-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadTextFile(std::string(kSet) + "/" + aside[0]), bytes);
  ASSERT_NO_FATAL_FAILURE(Close());
  ASSERT_NO_FATAL_FAILURE(ExpectQuietLogin(held));
}

// Regression: one damaged id in the bill file (the last row's, above every
// id the set gave) made a waiting journal's 68 bills look deleted since:
// it was set aside as already in the file, and no box named the damage.
TEST_F(JudgementTest, ADamagedIdInTheBillFileLosesNoWaitingBill) {
  Bills held;
  ASSERT_NO_FATAL_FAILURE(Session([&] {
    for (int i = 1; i <= 5; ++i) Add(-1.0 * i, &held);
  }));
  ASSERT_NO_FATAL_FAILURE(Session([&] {
    for (int i = 1; i <= 68; ++i) Add(-0.5 * i, &held);
  }));
  std::string bytes = ReadTextFile(kBillFile);
  ASSERT_EQ(bytes.size(), 5u * sizeof(TB_BillRecord));
  const int32_t damaged = 900;
  std::memcpy(bytes.data() + 4 * sizeof(TB_BillRecord), &damaged, sizeof(damaged));
  ASSERT_TRUE(zel_test::WriteTextFile(kBillFile, bytes));
  Bills bills;
  const LoginTold told = LoginTelling(&bills);
  // The row stays as it is, under the id it shows.
  Bills shown = held;
  shown[damaged] = shown[5];
  shown.erase(5);
  EXPECT_EQ(bills, shown);
  ASSERT_EQ(told.boxes.size(), 1u) << ::testing::PrintToString(told.boxes);
  EXPECT_NE(told.boxes[0].find("已损坏"), std::string::npos) << told.boxes[0];
  EXPECT_NE(told.boxes[0].find("第 5 行"), std::string::npos) << told.boxes[0];
  EXPECT_EQ(NamesStarting(kSet, "bill_record.dat.damaged-").size(), 1u);
  EXPECT_EQ(JournalNames(kSet), std::vector<std::string>{});
  ASSERT_NO_FATAL_FAILURE(Close());
}

// Regression: the set's settings file put back alone (its journal counter
// older) made the next login ask about a fresh journal the bill file's
// record could place.
TEST_F(JudgementTest, TheSettingsFilePutBackAloneAsksNothing) {
  Bills held;
  ASSERT_NO_FATAL_FAILURE(Session([&] { Add(-1, &held); }));
  ASSERT_NO_FATAL_FAILURE(Session([] {}));
  const std::string settings = ReadTextFile(std::string(kSet) + "/finace_cfg.xml");
  for (int session = 0; session < 3; ++session) {
    ASSERT_NO_FATAL_FAILURE(Session([&] { Add(-2.0 - session, &held); }));
  }
  ASSERT_TRUE(zel_test::WriteTextFile(std::string(kSet) + "/finace_cfg.xml", settings));
  ASSERT_NO_FATAL_FAILURE(Session([&] { Add(-9, &held); }));
  ASSERT_NO_FATAL_FAILURE(ExpectQuietLogin(held));
  // Put back while a session's journal waits.
  ASSERT_NO_FATAL_FAILURE(Session([&] { Add(-10, &held); }));
  ASSERT_TRUE(zel_test::WriteTextFile(std::string(kSet) + "/finace_cfg.xml", settings));
  ASSERT_NO_FATAL_FAILURE(ExpectQuietLogin(held));
}

// Regression: when the journal counter could not be saved (a full disk),
// the session wrote its journal under the unrecorded number all the same,
// and the next login asked about it (default 否: its bills set aside).
TEST_F(JudgementTest, AJournalNumberIsWrittenOnlyOnceTheSetRecordedIt) {
  Bills held;
  ASSERT_NO_FATAL_FAILURE(Session([&] { Add(-1, &held); }));
  ASSERT_NO_FATAL_FAILURE(Session([&] {
    zel_test::FullDisk::Install("finace_cfg");
    BillRecord bill = zel_test::DefaultBill(-2);
    EXPECT_EQ(user_->add_bill_record(&bill), 15);
    const std::string reason = user_->get_extend_err_description();
    EXPECT_NE(reason.find("finace_cfg.xml"), std::string::npos) << reason;
    zel_test::FullDisk::Remove();
    EXPECT_EQ(JournalNames(kSet), std::vector<std::string>{});
    Add(-3, &held);
  }));
  ASSERT_NO_FATAL_FAILURE(ExpectQuietLogin(held));
}

}  // namespace
