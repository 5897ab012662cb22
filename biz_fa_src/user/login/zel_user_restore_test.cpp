// What a pending journal adds is judged by the bill file it goes into: a
// copy of the set put back keeps every bill it held, and a copy of an old
// journal, under any name, changes nothing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/testing/set_sessions.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "platform/message_box.h"
#include "tools/testing/test_support.h"

namespace {

namespace fs = std::filesystem;
using zel_test::DefaultBill;
using zel_test::ReadTextFile;
using zel_test::WriteTextFile;

constexpr char kSet[] = "./acc_data/S";
constexpr char kHistory[] = "./acc_data/S/history";
using Bills = zel_test::Bills;
using Told = zel_test::LoginTold;

class RestoreTest : public zel_test::SetSessionsTest {};

// Regression: whether a waiting journal was already replayed was judged by
// the names and numbers in history/, which does not travel with the bill
// file. A copy of the set taken while journal 2 waited, put back over the
// folder two sessions later (history/ keeping the later journals), had
// journal 2 set aside with a box saying the bill file held it: its 28
// bills were lost, its changes and deletions undone, and every later login
// showed the totals box.
TEST_F(RestoreTest, ACopyOfTheSetPutBackOverItsFolderKeepsEveryBillItHeld) {
  ASSERT_NO_FATAL_FAILURE(Close());
  Bills held;
  std::vector<BillRecord> first;
  ASSERT_NO_FATAL_FAILURE(Session([&] {
    for (int i = 1; i <= 10; ++i) first.push_back(Add(i % 3 == 0 ? 10.0 * i : -1.5 * i, &held));
  }));
  ASSERT_NO_FATAL_FAILURE(Session([&] {
    for (int i = 1; i <= 28; ++i) Add(-0.25 * i, &held);
    for (int i = 0; i < 3; ++i) Change(&first[i], -100.0 - i, &held);
    for (int i = 3; i < 6; ++i) Delete(first[i], &held);
  }));
  ASSERT_EQ(JournalNames(kSet).size(), 1u) << "journal 2 waits in the copy";
  Run({"/bin/cp", "-a", kSet, "./copy"});
  // Two more sessions: journal 3 changes and adds, journal 4 only adds and
  // still waits when the copy is put back.
  Bills later = held;
  ASSERT_NO_FATAL_FAILURE(Session([&] {
    Add(-7, &later);
    Change(&first[6], -70, &later);
  }));
  const std::string journal_3 = JournalNames(kSet).at(0);
  ASSERT_NO_FATAL_FAILURE(Session([&] { Add(-8, &later); }));
  const std::vector<std::string> waiting = JournalNames(kSet);
  ASSERT_EQ(waiting.size(), 1u);
  const std::string journal_4 = waiting[0];
  Run({"/bin/cp", "-a", kSet, "./newer"});

  const struct {
    const char* way;
    bool merged;  // the copy's files copied over the folder's, not the folder put back whole
  } ways[] = {
      {"cp -a copy/. S/", false},
      // As a file manager's merge or `cp copy/* S/`: same names replaced,
      // the rest kept, the files' times those of the copying.
      {"cp copy/* S/", true},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    fs::remove_all(kSet);
    Run({"/bin/cp", "-a", "./newer", kSet});
    if (way.merged) {
      std::vector<std::string> command = {"/bin/cp"};
      for (const auto& entry : fs::directory_iterator("./copy")) {
        if (entry.is_regular_file()) command.push_back(entry.path().string());
      }
      command.push_back(std::string(kSet) + "/");
      Run(command);
    } else {
      Run({"/bin/cp", "-a", "./copy/.", std::string(kSet) + "/"});
    }

    Bills bills;
    const Told told = LoginTelling(&bills, platform::IDNO);
    EXPECT_EQ(bills, held) << "the copy's bills, journal 2's among them";
    ExpectTotalsOf(held);
    // Journal 4 was written after journal 3, which the copy's bill file
    // lacks: the person is asked, and as chosen it is kept aside, whole.
    ASSERT_EQ(told.boxes.size(), 1u) << ::testing::PrintToString(told.boxes);
    EXPECT_NE(told.boxes[0].find(journal_4), std::string::npos) << told.boxes[0];
    EXPECT_NE(told.boxes[0].find(journal_3), std::string::npos) << told.boxes[0];
    EXPECT_NE(told.boxes[0].find("是在历史文件夹"), std::string::npos) << told.boxes[0];
    EXPECT_EQ(NamesStarting(kSet, journal_4 + ".set-aside-").size(), 1u);
    EXPECT_EQ(JournalNames(kSet), std::vector<std::string>{});
    ASSERT_NO_FATAL_FAILURE(Close());
    const Told next = LoginTelling(&bills);
    EXPECT_EQ(next.boxes, std::vector<std::string>{});
    EXPECT_EQ(bills, held);
    ASSERT_NO_FATAL_FAILURE(Close());
  }
}

// The same fault without a restore: a file of the history folder named with
// a waiting journal's number, empty or a link, had it set aside.
TEST_F(RestoreTest, NothingInTheHistoryKeepsAWaitingJournalFromTheBillFile) {
  ASSERT_NO_FATAL_FAILURE(Close());
  Bills held;
  ASSERT_NO_FATAL_FAILURE(Session([&] { Add(-3, &held); }));
  const struct {
    const char* what;
    std::function<void(const std::string& path)> make;
  } cases[] = {
      {"an empty file", [](const std::string& path) { ASSERT_TRUE(WriteTextFile(path, "")); }},
      {"a link", [](const std::string& path) { fs::create_symlink("/nonexistent/x.act", path); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(Session([&] { Add(-4, &held); }));
    const std::vector<std::string> waiting = JournalNames(kSet);
    ASSERT_EQ(waiting.size(), 1u);
    c.make(std::string(kHistory) + "/" + waiting[0]);
    Bills bills;
    const Told told = LoginTelling(&bills);
    EXPECT_EQ(told.boxes, std::vector<std::string>{});
    EXPECT_EQ(bills, held);
    ExpectTotalsOf(held);
    EXPECT_EQ(JournalNames(kSet), std::vector<std::string>{});
    ASSERT_NO_FATAL_FAILURE(Close());
  }
}

// Regression: a copy of a retired journal under a name other than its own
// was replayed, took a bill back to the amount it gave over a later change,
// brought back a bill deleted since, and moved into history/: only the
// totals box told. A copy is judged change by change: the file holds each
// of its changes or a later state of the bill, and nothing is said.
TEST_F(RestoreTest, AnOldJournalsCopyChangesNothingUnderAnyName) {
  ASSERT_NO_FATAL_FAILURE(Close());
  Bills held;
  BillRecord kept;
  BillRecord gone;
  ASSERT_NO_FATAL_FAILURE(Session([&] { kept = Add(-10, &held); }));
  ASSERT_NO_FATAL_FAILURE(Session([&] { Add(-20, &held); }));
  ASSERT_NO_FATAL_FAILURE(Session([&] {
    Change(&kept, -30, &held);
    gone = Add(-5, &held);
  }));
  ASSERT_NO_FATAL_FAILURE(Session([&] {
    Change(&kept, -40, &held);
    Delete(gone, &held);
  }));
  ASSERT_NO_FATAL_FAILURE(Session([] {}));  // journal 4 retires
  const std::vector<std::string> retired = JournalNames(kHistory);
  ASSERT_EQ(retired.size(), 4u);
  const std::string journal_3 = retired[2];
  const std::string stem = journal_3.substr(0, journal_3.size() - 4);
  for (const std::string& name : {journal_3, "Copy of " + journal_3, std::string("copy of march.act"),
                                  stem + " (copy).act", stem + " - Copy.act"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(zel_test::CopyFileTo(std::string(kHistory) + "/" + journal_3, std::string(kSet) + "/" + name));
    Bills bills;
    const Told told = LoginTelling(&bills);
    EXPECT_EQ(bills, held);
    ExpectTotalsOf(held);
    EXPECT_EQ(told.boxes, std::vector<std::string>{});
    EXPECT_EQ(JournalNames(kSet), std::vector<std::string>{});
    ASSERT_NO_FATAL_FAILURE(Close());
  }
}

// Where the bill file cannot tell (a set whose record of the file was lost,
// and a journal that only added a bill a journal of the history deleted),
// the person chooses; by default the bill comes back.
TEST_F(RestoreTest, WhereTheBillFileCannotTellThePersonChooses) {
  ASSERT_NO_FATAL_FAILURE(Close());
  Bills held;
  BillRecord gone;
  ASSERT_NO_FATAL_FAILURE(Session([&] { Add(-1, &held); }));
  ASSERT_NO_FATAL_FAILURE(Session([&] { gone = Add(-2, &held); }));
  ASSERT_NO_FATAL_FAILURE(Session([&] { Delete(gone, &held); }));
  ASSERT_NO_FATAL_FAILURE(Session([] {}));
  const std::string journal_2 = JournalNames(kHistory)[1];
  const std::string journal_3 = JournalNames(kHistory)[2];
  const std::string copy = std::string(kSet) + "/Copy of " + journal_2;
  ASSERT_TRUE(fs::remove(std::string(kSet) + "/bill_record.taken"));

  ASSERT_TRUE(zel_test::CopyFileTo(std::string(kHistory) + "/" + journal_2, copy));
  Bills bills;
  Told told = LoginTelling(&bills, platform::IDNO);
  EXPECT_EQ(bills, held);
  ASSERT_EQ(told.boxes.size(), 1u) << ::testing::PrintToString(told.boxes);
  EXPECT_NE(told.boxes[0].find(journal_3), std::string::npos) << told.boxes[0];
  EXPECT_NE(told.boxes[0].find("删除过它们"), std::string::npos) << told.boxes[0];
  const std::vector<std::string> aside = NamesStarting(kSet, "Copy of " + journal_2 + ".set-aside-");
  ASSERT_EQ(aside.size(), 1u);
  ASSERT_NO_FATAL_FAILURE(Close());

  // Named back, and the default this time.
  fs::rename(std::string(kSet) + "/" + aside[0], copy);
  ASSERT_TRUE(fs::remove(std::string(kSet) + "/bill_record.taken"));
  told = LoginTelling(&bills);
  held[gone.id] = gone.money;
  EXPECT_EQ(bills, held);
  EXPECT_FALSE(fs::exists(copy));
  // The account totals never counted the bill the person brought back:
  // they are brought in, and only the question was shown.
  ASSERT_EQ(told.boxes.size(), 1u) << ::testing::PrintToString(told.boxes);
  EXPECT_NE(told.boxes[0].find("删除过它们"), std::string::npos) << told.boxes[0];
  ExpectTotalsOf(held);
  ASSERT_NO_FATAL_FAILURE(Close());
}

// Regression: a person's notes.act in the set folder was taken for a
// journal whose lines could not be read: a box said at least one change was
// lost, and it was moved into history/ as notes-2.act.
TEST_F(RestoreTest, AFileThatIsNoJournalStaysWhereItIsAndIsNamedOnce) {
  ASSERT_EQ(finace_->close_finace(), 0);
  ASSERT_TRUE(WriteTextFile(std::string(kHistory) + "/notes.act", "old notes"));
  Bills held;
  ASSERT_NO_FATAL_FAILURE(Session([&] { Add(-3, &held); }));
  const std::string notes = std::string(kSet) + "/notes.act";
  ASSERT_TRUE(WriteTextFile(notes, "buy milk"));
  const std::string named = "not a journal, left where it is: " + notes;
  for (int login = 0; login < 2; ++login) {
    SCOPED_TRACE(login);
    Bills bills;
    const Told told = LoginTelling(&bills);
    EXPECT_EQ(told.boxes, std::vector<std::string>{});
    EXPECT_EQ(bills, held);
    EXPECT_EQ(ReadTextFile(notes), "buy milk");
    EXPECT_EQ(ReadTextFile(std::string(kHistory) + "/notes.act"), "old notes");
    EXPECT_EQ(NamesStarting(kHistory, "notes-").size(), 0u);
    EXPECT_EQ(told.error_log.find(named) != std::string::npos, login == 0) << told.error_log;
    ASSERT_NO_FATAL_FAILURE(Close());
  }
}

// Regression: a journal of the largest number in history/, or a set counter
// one below it, left no number for a new journal: every change answered 15
// and no box said why.
class JournalNumberTest : public RestoreTest {
 protected:
  // After `make`, three sessions each record a bill, and the next login
  // shows them all, telling nothing.
  void ExpectRecordingGoesOn(const std::function<void()>& make) {
    make();
    ASSERT_NO_FATAL_FAILURE(Close());
    Bills held;
    for (int session = 0; session < 3; ++session) {
      ASSERT_NO_FATAL_FAILURE(Session([&] { Add(-1.0 - session, &held); }));
    }
    Bills bills;
    const Told told = LoginTelling(&bills);
    EXPECT_EQ(told.boxes, std::vector<std::string>{});
    EXPECT_EQ(bills, held);
    ExpectTotalsOf(held);
    ASSERT_NO_FATAL_FAILURE(Close());
  }
};

TEST_F(JournalNumberTest, ARetiredJournalOfTheLargestNumberLeavesNumbersForNewOnes) {
  ExpectRecordingGoesOn(
      [] { ASSERT_TRUE(WriteTextFile(std::string(kHistory) + "/2147483647_20260101000000.act", "")); });
}

TEST_F(JournalNumberTest, ACounterAtTheLargestNumberLeavesNumbersForNewOnes) {
  ExpectRecordingGoesOn([this] {
    finace_->get_finace_cfg()->n_last_action_id = 2147483645;
    ASSERT_TRUE(finace_->increment_act_id());
  });
}

}  // namespace
