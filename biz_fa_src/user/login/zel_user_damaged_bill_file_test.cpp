// A damaged bill_record.dat found at login: the login says what is wrong
// and what it shows, the damaged file stays byte for byte, and the journals
// retire only into a file that holds every bill it should.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "md/accounting_dto.h"
#include "platform/message_box_recorder.h"
#include "tables/master/tb_accounting_account.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::DefaultBill;
using zel_test::ReadTextFile;
using zel_test::WriteTextFile;

constexpr char kSet[] = "./acc_data/S";
constexpr char kBillFile[] = "./acc_data/S/bill_record.dat";
constexpr char kKeptSet[] = "./kept_set";
constexpr char kKeptSetWithoutJournal[] = "./kept_set_without_journal";

// The box hook of a run killed as it shows its first box.
int KillAtTheBox(const char* /*text*/, const char* /*caption*/, uint32_t /*type*/) {
  raise(SIGKILL);
  return 0;
}

// What one login found and showed.
struct Login {
  int32_t answer = -1;
  std::vector<std::string> boxes;
  std::string logged;           // what the error log echoed
  std::vector<int32_t> listed;  // the ids of the open book's bills, ascending
};

class BillFileDamageTest : public zel_test::UserTest {
 protected:
  // Bills a and b stored in the bill file, c in a journal still pending;
  // the set closed and kept in kKeptSet.
  void SetUp() override {
    UserTest::SetUp();
    a_b_ = AddBills({10, -20});
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);  // stores a and b
    ASSERT_EQ(user_->log_out(), 0);
    stored_ = ReadTextFile(kBillFile);
    ASSERT_EQ(stored_.size(), 2u * 92u);
    c_ = AddBills({30}).at(0);
    ASSERT_EQ(Pending(), 1u);
    ASSERT_EQ(finace_->close_finace(), 0);
    user_ = nullptr;
    std::filesystem::copy(kSet, kKeptSet, std::filesystem::copy_options::recursive);
    // The same set after a login that stored c: no journal pending.
    OpenKeptSet();
    ASSERT_EQ(LoginAndList().answer, 0);
    ASSERT_EQ(Pending(), 0u);
    stored_abc_ = ReadTextFile(kBillFile);
    ASSERT_EQ(stored_abc_.size(), 3u * 92u);
    ASSERT_EQ(finace_->close_finace(), 0);
    user_ = nullptr;
    std::filesystem::copy(kSet, kKeptSetWithoutJournal, std::filesystem::copy_options::recursive);
  }

  std::vector<int32_t> AddBills(std::initializer_list<double> amounts) {
    std::vector<int32_t> ids;
    EXPECT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    EXPECT_EQ(user_->open_bill_book("日常账本"), 0);
    for (double money : amounts) {
      BillRecord bill = DefaultBill(money);
      EXPECT_EQ(user_->add_bill_record(&bill), 0);
      ids.push_back(bill.id);
    }
    EXPECT_EQ(user_->close_bill_book(), 0);
    EXPECT_EQ(user_->log_out(), 0);
    return ids;
  }

  // The set as SetUp left it (c in a pending journal, or stored), opened.
  void OpenKeptSet(bool journal_pending = true) {
    if (finace_->is_finace_open()) {
      ASSERT_EQ(finace_->close_finace(), 0);
      user_ = nullptr;
    }
    std::filesystem::remove_all(kSet);
    std::filesystem::copy(journal_pending ? kKeptSet : kKeptSetWithoutJournal, kSet,
                          std::filesystem::copy_options::recursive);
    ASSERT_EQ(finace_->open_finace("S"), 0);
    user_ = static_cast<CZELUser*>(finace_->get_zel_user());
  }

  // Logs in and opens the book, which stay open when the login answers 0.
  Login LoginAndOpen() {
    Login login;
    platform::MessageBoxRecorder boxes;
    ::testing::internal::CaptureStdout();  // the error log echoes its lines there
    login.answer = user_->login(nullptr, "admin", "pw");
    login.logged = ::testing::internal::GetCapturedStdout();
    login.boxes = boxes.Texts();
    if (login.answer != 0) return login;
    EXPECT_EQ(user_->open_bill_book("日常账本"), 0);
    for (const TB_BillRecord& bill : Listed()) login.listed.push_back(bill.id);
    return login;
  }

  // Logs in, lists the bills of the book, logs out.
  Login LoginAndList() {
    Login login = LoginAndOpen();
    if (login.answer != 0) return login;
    EXPECT_EQ(user_->close_bill_book(), 0);
    EXPECT_EQ(user_->log_out(), 0);
    return login;
  }

  std::vector<TB_BillRecord> Listed() {
    std::vector<TB_BillRecord> bills;
    user_->get_ptr_bill_record()->GetAll(&bills);
    return bills;
  }

  // Every account's totals count `bills` and nothing else.
  void ExpectTotalsCount(const std::vector<TB_BillRecord>& bills) {
    std::vector<TB_AccountingAccount> accounts;
    user_->get_ptr_accounting_ac()->GetAll(accounts);
    for (const TB_AccountingAccount& account : accounts) {
      SCOPED_TRACE(account.name);
      double income = 0;
      double expense = 0;
      for (const TB_BillRecord& bill : bills) {
        if (bill.accounting_account != account.id) continue;
        if (bill.money > 0) {
          income += bill.money;
        } else {
          expense -= bill.money;
        }
      }
      EXPECT_NEAR(account.total_income, income, 0.005);
      EXPECT_NEAR(account.total_expense, expense, 0.005);
    }
  }

  size_t Pending() { return Files(kSet, "*.act").size(); }

  // Logs in in a child process that is killed as the login shows its first
  // box, then opens the set again, as the next run of the program would.
  void KillTheLoginAtItsFirstBox() {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      alarm(60);  // a child that hangs ends all the same, by another signal
      (void)std::freopen("/dev/null", "w", stdout);
      platform::SetMessageBoxHook(&KillAtTheBox);
      (void)user_->login(nullptr, "admin", "pw");
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ASSERT_EQ(finace_->close_finace(), 0);
    ASSERT_EQ(finace_->open_finace("S"), 0);
    user_ = static_cast<CZELUser*>(finace_->get_zel_user());
  }

  // The copies of the bill file kept beside it.
  std::vector<std::string> KeptCopies() { return Files(kSet, "bill_record.dat.damaged-*"); }

  std::vector<int32_t> a_b_;
  int32_t c_ = 0;
  std::string stored_;      // the bill file holding a and b
  std::string stored_abc_;  // the bill file holding a, b and c
};

// A bill file cut inside its last row was once rewritten without that row,
// and an empty or missing one let the login answer 0 with only the
// journal's bills and retire the journal, so a file restored from a backup
// lost them: none of it was said.
TEST_F(BillFileDamageTest, TheLoginSaysWhatIsWrongKeepsTheFileAndTheJournalsReachARestoredFile) {
  const int32_t a = a_b_[0];
  const int32_t b = a_b_[1];
  const struct {
    const char* damage;
    std::function<void()> make;
    std::string box_says;          // besides the file's name
    std::vector<int32_t> listed;   // at the damaged login
    bool kept_copy;                // else the file stays as it was
    bool retires_without_restore;  // at the login after it
    bool bills_lost;               // the login after it, not restored, tells the totals
  } cases[] = {
      {"cut inside a row",
       [this] { WriteTextFile(kBillFile, stored_.substr(0, 92 + 50)); },
       "最后 50 个字节",
       {a, c_},
       true,
       true,
       true},
      {"trailing garbage",
       [this] { WriteTextFile(kBillFile, stored_ + "not a bill!!!"); },
       "最后 13 个字节",
       {a, b, c_},
       true,
       true,
       false},
      {"empty", [] { WriteTextFile(kBillFile, ""); }, "是空的", {c_}, false, false, true},
      {"missing", [] { std::filesystem::remove(kBillFile); }, "不存在", {c_}, false, false, true},
  };
  for (const auto& c : cases) {
    for (const bool restore : {true, false}) {
      SCOPED_TRACE(std::string(c.damage) + (restore ? ", then restored" : ", then not restored"));
      OpenKeptSet();
      c.make();
      const bool existed = std::filesystem::exists(kBillFile);
      const std::string damaged = existed ? ReadTextFile(kBillFile) : std::string();

      const Login found = LoginAndList();
      EXPECT_EQ(found.answer, 0);
      ASSERT_EQ(found.boxes.size(), 1u);
      EXPECT_NE(found.boxes[0].find(kBillFile), std::string::npos) << found.boxes[0];
      EXPECT_NE(found.boxes[0].find(c.box_says), std::string::npos) << found.boxes[0];
      EXPECT_EQ(found.listed, c.listed);
      EXPECT_EQ(Pending(), 1u) << "the journal retired at the login that found the damage";
      const std::vector<std::string> copies = KeptCopies();
      if (c.kept_copy) {
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_NE(found.boxes[0].find(copies[0]), std::string::npos) << found.boxes[0];
        EXPECT_TRUE(ReadTextFile(copies[0]) == damaged) << "the copy is not the damaged file";
        EXPECT_EQ(ReadTextFile(kBillFile).size() % 92, 0u);
      } else {
        EXPECT_TRUE(copies.empty());
        EXPECT_TRUE(ReadTextFile(kBillFile) == damaged) << "the damaged file was written";
      }

      if (restore) WriteTextFile(kBillFile, stored_);
      const Login next = LoginAndList();
      EXPECT_EQ(next.answer, 0);
      if (restore || c.retires_without_restore) {
        // Bills lost and not restored: the account totals still count them.
        EXPECT_EQ(next.boxes.size(), !restore && c.bills_lost ? 1u : 0u);
        EXPECT_EQ(next.listed, restore ? (std::vector<int32_t>{a, b, c_}) : c.listed);
        EXPECT_EQ(Pending(), 0u);
      } else {
        EXPECT_EQ(next.boxes.size(), 1u);
        EXPECT_EQ(next.listed, c.listed);
        EXPECT_EQ(Pending(), 1u);
      }
    }
  }
}

// A bill recorded while the file is empty once took the id of a bill of the
// file, and replaced it when the file was restored.
TEST_F(BillFileDamageTest, ABillRecordedBesideAnEmptiedFileKeepsItsOwnIdWhenTheFileIsRestored) {
  OpenKeptSet();
  ASSERT_EQ(LoginAndList().answer, 0);  // c goes into the file, its journal retires
  ASSERT_EQ(Pending(), 0u);
  // The next run of the program, with the file emptied and no journal pending.
  ASSERT_EQ(finace_->close_finace(), 0);
  user_ = nullptr;
  const std::string whole = ReadTextFile(kBillFile);
  WriteTextFile(kBillFile, "");
  ASSERT_EQ(finace_->open_finace("S"), 0);
  user_ = static_cast<CZELUser*>(finace_->get_zel_user());
  platform::MessageBoxRecorder boxes;
  const int32_t d = AddBills({40}).at(0);
  EXPECT_EQ(boxes.Texts().size(), 1u);
  EXPECT_GT(d, c_);
  WriteTextFile(kBillFile, whole);
  const Login restored = LoginAndList();
  EXPECT_EQ(restored.listed, (std::vector<int32_t>{a_b_[0], a_b_[1], c_, d}));
  EXPECT_EQ(Pending(), 0u);
}

// A damaged bill file was told only at a login with journals pending:
// without them a cut file lost its bills in silence while the account
// totals still counted them. The same damage met again made another copy,
// and accepting the bills that were left (有误? 重算资金!) was refused
// after the box until a restart.
TEST_F(BillFileDamageTest, EveryLoginTellsTheDamageKeepsOneCopyAndTheBillsLeftCanBeAccepted) {
  const int32_t a = a_b_[0];
  const int32_t b = a_b_[1];
  constexpr int kWhole = -1;
  const struct {
    const char* damage;
    bool journal_pending;       // c waits in a journal; else the file held it
    int kept;                   // the bytes of the whole file left (kWhole: all)
    const char* added;          // bytes after them; null: no file at all
    const char* box_says;       // besides the file's name, at both logins
    const char* logged;         // the error log's line
    std::vector<int32_t> left;  // the bills the book shows
    bool copied;                // the damaged bytes are kept beside the file
    bool change_first;          // a change comes first: accepted at the next login
  } cases[] = {
      {"cut inside a row", true, 92 + 50, "", "最后 50 个字节", "ends inside a row", {a, c_}, true, false},
      {"trailing garbage",
       true,
       kWhole,
       "not a bill!!!",
       "最后 13 个字节",
       "ends inside a row",
       {a, b, c_},
       true,
       true},
      {"empty", true, 0, "", "是空的", "bill file empty", {c_}, false, false},
      {"missing", true, 0, nullptr, "收支合计表明账套中还有账单", "totals count bills", {c_}, false, true},
      {"cut inside a row", false, 92 + 50, "", "最后 50 个字节", "ends inside a row", {a}, true, true},
      {"cut inside the first row", false, 40, "", "最后 40 个字节", "ends inside a row", {}, true, false},
      {"trailing garbage",
       false,
       kWhole,
       "not a bill!!!",
       "最后 13 个字节",
       "ends inside a row",
       {a, b, c_},
       true,
       false},
      {"empty", false, 0, "", "是空的", "bill file empty", {}, false, true},
      {"missing", false, 0, nullptr, "收支合计表明账套中还有账单", "totals count bills", {}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.damage) + (c.journal_pending ? ", journal pending" : ", no journal") +
                 (c.change_first ? ", accepted at the next login" : ", accepted at once"));
    OpenKeptSet(c.journal_pending);
    const std::string whole = c.journal_pending ? stored_ : stored_abc_;
    const std::string bytes =
        c.added == nullptr ? std::string() : whole.substr(0, c.kept == kWhole ? whole.size() : c.kept) + c.added;
    // The first login finds the damage; the second meets the same bytes again.
    for (int login = 1; login <= 2; ++login) {
      SCOPED_TRACE(login);
      if (c.added != nullptr) {
        WriteTextFile(kBillFile, bytes);
      } else if (login == 1) {
        std::filesystem::remove(kBillFile);
      }
      const Login found = LoginAndOpen();
      ASSERT_EQ(found.answer, 0);
      ASSERT_EQ(found.boxes.size(), 1u);
      EXPECT_NE(found.boxes[0].find(kBillFile), std::string::npos) << found.boxes[0];
      EXPECT_NE(found.boxes[0].find(c.box_says), std::string::npos) << found.boxes[0];
      EXPECT_NE(found.boxes[0].find("有误?  重算资金!"), std::string::npos) << found.boxes[0];
      EXPECT_NE(found.logged.find(c.logged), std::string::npos) << found.logged;
      EXPECT_EQ(found.listed, c.left);
      const std::vector<std::string> copies = KeptCopies();
      if (c.copied) {
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(ReadTextFile(copies[0]) == bytes) << "the copy is not the damaged file";
        EXPECT_NE(found.boxes[0].find(copies[0]), std::string::npos) << found.boxes[0];
      } else {
        EXPECT_TRUE(copies.empty());
        EXPECT_TRUE(ReadTextFile(kBillFile).empty()) << "the emptied file was written";
      }
      if (login == 1) {
        ASSERT_EQ(user_->close_bill_book(), 0);
        ASSERT_EQ(user_->log_out(), 0);
      }
    }

    if (c.change_first) {
      // A change of this login waits in its journal: the recount comes
      // at the next login, as the box says.
      BillRecord d = DefaultBill(-4);
      ASSERT_EQ(user_->add_bill_record(&d), 0);
      EXPECT_EQ(user_->fix_acc_balance(), 6);
      EXPECT_STREQ(user_->get_extend_err_description(), "因为有未存档的操作存在，为了数据完整性，请重启后再执行该功能");
      ASSERT_EQ(user_->close_bill_book(), 0);
      ASSERT_EQ(user_->log_out(), 0);
      ASSERT_EQ(LoginAndOpen().answer, 0);
    }
    EXPECT_EQ(user_->fix_acc_balance(), 0);
    const std::vector<TB_BillRecord> accepted = Listed();
    ExpectTotalsCount(accepted);
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->log_out(), 0);

    // Accepted, the set is whole again: the next login says nothing and
    // the journals go into the file.
    const Login settled = LoginAndList();
    EXPECT_TRUE(settled.boxes.empty()) << ::testing::PrintToString(settled.boxes);
    std::vector<int32_t> ids;
    for (const TB_BillRecord& bill : accepted) ids.push_back(bill.id);
    EXPECT_EQ(settled.listed, ids);
    EXPECT_EQ(Pending(), 0u);
  }
}

// After the login that found a damaged bill file and rebuilt it from its
// whole rows, every later login was silent while the account totals still
// counted the bills that were gone. So was the login that retired a journal
// replaced by a dangling link, and the login after a run killed between the
// rebuild and its box even recounted the totals from what was left.
TEST_F(BillFileDamageTest, EveryLoginTellsTotalsThatCountLostBillsUntilTheyAreAccepted) {
  const int32_t a = a_b_[0];
  const int32_t b = a_b_[1];
  const auto cut_inside_a_row = [this] { WriteTextFile(kBillFile, stored_.substr(0, 92 + 50)); };
  const struct {
    const char* fault;
    bool journal_pending;  // c waits in a journal; else the file holds it
    std::function<void()> make;
    bool killed;                // the first login is killed as it shows its box
    std::vector<int32_t> left;  // the bills the book shows
  } cases[] = {
      {"cut inside a row", true, cut_inside_a_row, false, {a, c_}},
      {"tail bytes in place of the last row",
       false,
       [this] { WriteTextFile(kBillFile, stored_abc_.substr(0, 2 * 92) + "not a bill!!!"); },
       false,
       {a, b}},
      {"a journal replaced by a dangling link",
       true,
       [this] {
         const std::string journal = Files(kSet, "*.act").at(0);
         std::filesystem::remove(journal);
         std::filesystem::create_symlink(std::filesystem::absolute("./no_such_journal.act"), journal);
       },
       false,
       {a, b}},
      {"cut inside a row, the login killed after the rebuild", true, cut_inside_a_row, true, {a, c_}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    OpenKeptSet(c.journal_pending);
    c.make();
    if (c.killed) {
      ASSERT_NO_FATAL_FAILURE(KillTheLoginAtItsFirstBox());
    }
    for (int login = 1; login <= 3; ++login) {
      SCOPED_TRACE("login " + std::to_string(login) + " without acceptance");
      const Login told = LoginAndList();
      ASSERT_EQ(told.answer, 0);
      ASSERT_EQ(told.boxes.size(), 1u);
      EXPECT_NE(told.boxes[0].find("有误?  重算资金!"), std::string::npos) << told.boxes[0];
      const std::vector<std::string> copies = KeptCopies();
      if (!copies.empty()) {
        EXPECT_NE(told.boxes[0].find(copies.back()), std::string::npos) << told.boxes[0];
      }
      EXPECT_NE(told.logged.find("account totals differ from the bills"), std::string::npos) << told.logged;
      EXPECT_EQ(told.listed, c.left);
    }

    ASSERT_EQ(LoginAndOpen().answer, 0);
    EXPECT_EQ(user_->fix_acc_balance(), 0);
    ExpectTotalsCount(Listed());
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->log_out(), 0);
    // Accepted: the totals count the bills that are left, and no login
    // says more.
    const Login settled = LoginAndOpen();
    ASSERT_EQ(settled.answer, 0);
    EXPECT_TRUE(settled.boxes.empty()) << ::testing::PrintToString(settled.boxes);
    EXPECT_EQ(settled.logged.find("account totals differ"), std::string::npos) << settled.logged;
    EXPECT_EQ(settled.listed, c.left);
    ExpectTotalsCount(Listed());
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->log_out(), 0);
  }
}

}  // namespace
