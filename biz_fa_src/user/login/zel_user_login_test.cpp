// The login's replay as the user sees it: lines of a journal that could not
// be read are counted, written to the error log and shown after login.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/files/damaged_copy.h"
#include "base/files/file_replace.h"
#include "base/files/file_sys_util.h"
#include "base/files/replacement_file.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/journal/zel_user_replay.h"
#include "biz_fa_src/user/login/zel_user_unclean_end.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "metadata/codecs/vexo_action_segment.h"
#include "platform/message_box.h"
#include "platform/message_box_recorder.h"
#include "platform/sys_calls.h"
#include "tables/config/data_set_path.h"
#include "tables/master/tb_accounting_account.h"
#include "tables/xml_table/table_change_callback.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::DefaultBill;
using zel_test::ReadTextFile;
using zel_test::UserTest;
using zel_test::WriteTextFile;

std::vector<std::string> g_boxes;

int RecordBox(const char* text, const char*, uint32_t type) {
  g_boxes.push_back(text);
  return platform::DefaultAnswer(type);
}

TEST_F(UserTest, ALostJournalLineReachesTheErrorLogAndTheUser) {
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  for (double money : {1.0, 2.0, 3.0}) {
    TB_BillRecord bill{};
    bill.project = 1;
    bill.bill_type = zel_test::DefaultCategoryId(money);
    bill.money = money;
    ASSERT_EQ(user_->get_ptr_bill_record()->Add(&bill), 0);
  }
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  const std::vector<std::string> journals = Files("./acc_data/S", "*.act");
  ASSERT_EQ(journals.size(), 1u);
  // The middle line no longer decodes to a change.
  std::string text = ReadTextFile(journals[0]);
  const size_t second_line = text.find("\r\n") + 2;
  ASSERT_LT(second_line + 8, text.size());
  text.replace(second_line, 8, "!!!!!!!!");
  std::ofstream(journals[0], std::ios::binary | std::ios::trunc) << text;

  ASSERT_EQ(finace_->close_finace(), 0);
  ASSERT_EQ(finace_->open_finace("S"), 0);
  user_ = static_cast<CZELUser*>(finace_->get_zel_user());
  const zel_test::LoginTold told = zel_test::LogInTelling(user_);
  ASSERT_EQ(told.result, 0);
  EXPECT_EQ(static_cast<CZELUserImpl*>(user_)->LostJournalLines(), 1);
  ASSERT_EQ(told.boxes.size(), 1u);
  EXPECT_NE(told.boxes[0].find(" 1 "), std::string::npos) << told.boxes[0];
  EXPECT_NE(told.error_log.find("journal lines lost in replay: 1"), std::string::npos) << told.error_log;
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 2);
}

// Every way the replay writes the bill file (a new file, rows rewritten and
// appended in place, the file rebuilt) hands the login the bills it wrote,
// and without journals the login reads them: the totals of recorded bills,
// changed, moved to another account, deleted and transferred, agree with
// them and no login says otherwise.
TEST_F(UserTest, TotalsKeptInStepWithTheBillsAgreeAfterEveryKindOfReplay) {
  const auto login_says_nothing = [this] {
    const zel_test::LoginTold told = zel_test::LogInTelling(user_);
    ASSERT_EQ(told.result, 0);
    EXPECT_TRUE(told.boxes.empty()) << told.boxes.front();
    EXPECT_EQ(told.error_log.find("account totals"), std::string::npos) << told.error_log;
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  };
  const auto log_out = [this] {
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->log_out(), 0);
  };
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  AccountingAccount card{};
  zel_test::SetText(card.name, "银行卡");
  ASSERT_EQ(user_->add_accounting_ac(&card), 0);
  std::vector<BillRecord> bills;
  for (double money : {10.0, -20.0, 30.0}) {
    bills.push_back(DefaultBill(money));
    ASSERT_EQ(user_->add_bill_record(&bills.back()), 0);
  }
  zel_test::SetText(bills[1].accounting_account, "银行卡");
  bills[1].money = -25;
  ASSERT_EQ(user_->update_bill_record(&bills[1]), 0);
  AccTransInfo transfer{};
  zel_test::SetText(transfer.acc_from, "现金账户");
  zel_test::SetText(transfer.acc_to, "银行卡");
  transfer.money = 5;
  ASSERT_EQ(user_->transfer_accounting_ac(&transfer), 0);
  log_out();

  login_says_nothing();  // the bills go into the empty file
  bills[0].money = 11;
  ASSERT_EQ(user_->update_bill_record(&bills[0]), 0);
  BillRecord appended = DefaultBill(-4);
  ASSERT_EQ(user_->add_bill_record(&appended), 0);
  log_out();

  login_says_nothing();  // a row rewritten and one appended in place
  ASSERT_EQ(user_->delete_bill_record(bills[2].id), 0);
  log_out();

  login_says_nothing();  // the file rebuilt without the deleted bill
  log_out();
  login_says_nothing();                                                             // no journal: the file read once
  const double income = user_->get_ptr_accounting_ac()->FindById(1)->total_income;  // packed: copied
  EXPECT_EQ(income, 11);
}

// Journals named without zero padding.
class UnpaddedJournalTest : public UserTest {
 protected:
  void AdjustStartData(ZelInitRoot* init) override { init->fmt_act_file.format = "%s/%d_%04d%02d%02d%02d%02d%02d.act"; }
};

// Regression: journals were replayed in the text order of their names, so
// journal 10 (deleting a bill) ran before journal 9 (adding it) and the
// deleted bill came back.
TEST_F(UnpaddedJournalTest, JournalsReplayInActionNumberOrder) {
  TB_BillRecord bill{};
  bill.id = 500;
  bill.project = 1;
  bill.money = 5;
  DelEntity gone;
  gone.et_type = kEntityBillRecord;
  gone.vec_id = {500};
  {
    CVexoActionSegment added(env_.root(), "./acc_data/S/9_20260101000000.act");
    ASSERT_TRUE(added.Append(kTableChangeAdd, MdClassOf<TB_BillRecord>(), &bill));
    CVexoActionSegment deleted(env_.root(), "./acc_data/S/10_20260101000000.act");
    ASSERT_TRUE(deleted.Append(kTableChangeDelete, MdClassOf<DelEntity>(), &gone));
  }
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_EQ(env_.Read("acc_data/S/bill_record.dat").size(), 0u);
  EXPECT_EQ(Files("./acc_data/S", "*.act").size(), 0u);
}

// A bill a journal added and deleted again never reaches the file, but
// its id stays in the journal and, once retired, in the history: a new
// bill takes an id above it, so no two bills ever share an id there.
TEST_F(UserTest, ANewBillIdStaysAboveEveryIdAReplayedJournalAdded) {
  DelEntity gone;
  gone.et_type = kEntityBillRecord;
  gone.vec_id = {501};
  {
    CVexoActionSegment journal(env_.root(), "./acc_data/S/00000007_20260101000000.act");
    for (int32_t id : {500, 501}) {
      TB_BillRecord bill{};
      bill.id = id;
      bill.project = 1;
      bill.money = 5;
      ASSERT_TRUE(journal.Append(kTableChangeAdd, MdClassOf<TB_BillRecord>(), &bill));
    }
    ASSERT_TRUE(journal.Append(kTableChangeDelete, MdClassOf<DelEntity>(), &gone));
  }
  // The set recorded the journal's number, as it does before a journal is written.
  finace_->get_finace_cfg()->n_last_action_id = 6;
  ASSERT_TRUE(finace_->increment_act_id());
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  ASSERT_EQ(user_->get_ptr_bill_record()->Count(), 1);
  TB_BillRecord added{};
  added.project = 1;
  added.bill_type = zel_test::DefaultCategoryId(6);
  added.money = 6;
  ASSERT_EQ(user_->get_ptr_bill_record()->Add(&added), 0);
  EXPECT_EQ(added.id, 502);
}

class UncleanEndTest : public UserTest {
 protected:
  void SetUp() override {
    UserTest::SetUp();
    paths_.Set("./acc_data", "S");
  }
  // Sets every total of the cash account to 0, as a run killed before its
  // account file was written leaves it.
  void ForgetCashTotals() {
    CTBAccountingAccount accounts(env_.root(), nullptr);
    ASSERT_TRUE(accounts.Open(paths_.GetAccountingAccountFile(), paths_.GetAccTransferFile()));
    ASSERT_EQ(accounts.SetTotals(1, 0, 0, 0, 0), 0);
  }
  // Income 10 and 20 and expense 5 on the cash account, then a clean end.
  void RecordThreeBillsAndLogOut() {
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
    for (double money : {10.0, 20.0, -5.0}) {
      BillRecord bill = DefaultBill(money);
      ASSERT_EQ(user_->add_bill_record(&bill), 0);
    }
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->log_out(), 0);
  }
  double CashBalance() { return user_->get_ptr_accounting_ac()->FindById(1)->balance; }
  double CashInitial() { return user_->get_ptr_accounting_ac()->FindById(1)->initial_money; }

  CDataSetPath paths_;
};

// Regression: after a run killed during a burst of bills the totals stayed
// behind the bills until someone ran the repair by hand.
TEST_F(UncleanEndTest, TheLoginAfterAnUncleanEndRecountsTheAccountTotals) {
  const std::string marker = UncleanEndMarkerPath("./acc_data/S");
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_TRUE(CFileSysUtil::FileExists(marker));
  ASSERT_NO_FATAL_FAILURE(RecordThreeBillsAndLogOut());
  EXPECT_FALSE(CFileSysUtil::FileExists(marker));

  // What a killed run leaves: totals behind its journal, and the marker.
  ForgetCashTotals();
  ASSERT_TRUE(WriteTextFile(marker, ""));
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_EQ(CashBalance(), CashInitial() + 25);
  const double expense = user_->get_ptr_accounting_ac()->FindById(1)->total_expense;  // packed: copied
  EXPECT_EQ(expense, 5);
}

// A run killed before its login had found the account totals in agreement
// with the bills (or while they differed) was taken for one killed among its
// bills: the next login recounted the totals from what the bills had become,
// and so accepted in silence the bills a damaged file had lost.
TEST_F(UncleanEndTest, OnlyTheTotalsOfARunThatFoundThemInAgreementAreRecountedUntold) {
  const std::string folder = "./acc_data/S";
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_NO_FATAL_FAILURE(RecordThreeBillsAndLogOut());
  const struct {
    const char* killed;
    bool found_in_agreement;
  } cases[] = {{"in its session", true}, {"in its login", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.killed);
    // The killed run's totals, behind its bills, and the marker it left.
    ForgetCashTotals();
    ASSERT_TRUE(WriteUncleanEndMarker(folder));
    if (c.found_in_agreement) {
      ASSERT_TRUE(MarkTotalsSettled(folder));
    }
    g_boxes.clear();
    const platform::MessageBoxHook previous = platform::SetMessageBoxHook(&RecordBox);
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    platform::SetMessageBoxHook(previous);
    if (c.found_in_agreement) {
      EXPECT_TRUE(g_boxes.empty());
      EXPECT_EQ(CashBalance(), CashInitial() + 25);
    } else {
      ASSERT_EQ(g_boxes.size(), 1u);
      EXPECT_NE(g_boxes[0].find("有误?  重算资金!"), std::string::npos) << g_boxes[0];
      // A bill file put back alone would lack what the journals retired
      // since its backup gave it: the way back names them all.
      EXPECT_NE(g_boxes[0].find("中的全部 1 个变更日志"), std::string::npos) << g_boxes[0];
      EXPECT_NE(g_boxes[0].find("已有的变更会略过"), std::string::npos) << g_boxes[0];
      EXPECT_EQ(CashBalance(), CashInitial());
      EXPECT_EQ(ReadUncleanEndMarker(folder), UncleanEnd::kTotalsUnsettled);
      // Accepted, a kill later in this run leaves totals the next login
      // may recount.
      ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
      EXPECT_EQ(user_->fix_acc_balance(), 0);
      EXPECT_EQ(CashBalance(), CashInitial() + 25);
      ASSERT_EQ(user_->close_bill_book(), 0);
    }
    EXPECT_EQ(ReadUncleanEndMarker(folder), UncleanEnd::kTotalsSettled);
    ASSERT_EQ(user_->log_out(), 0);
    EXPECT_EQ(ReadUncleanEndMarker(folder), UncleanEnd::kNone);
  }
}

// Regression: account totals whose transfer totals alone differed from the
// transfers were told as bills that may be lost, with a restore of the bill
// file, which holds no transfer, as the first way on.
TEST_F(UncleanEndTest, TransferTotalsAloneDifferingAreToldAsTheTransferFiles) {
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_NO_FATAL_FAILURE(RecordThreeBillsAndLogOut());
  {
    CTBAccountingAccount accounts(env_.root(), nullptr);
    ASSERT_TRUE(accounts.Open(paths_.GetAccountingAccountFile(), paths_.GetAccTransferFile()));
    ASSERT_EQ(accounts.SetTotals(1, 30, 5, 7, 0), 0);
  }
  const platform::MessageBoxRecorder recorder;
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  const std::vector<std::string> boxes = recorder.Texts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("转账合计与转账记录不符"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find(paths_.GetAccTransferFile()), std::string::npos) << boxes[0];
  EXPECT_EQ(boxes[0].find("备份之后记下的变更日志"), std::string::npos) << boxes[0];
}

// Regression: a run killed before its account file was renamed owes the
// next login a recount. A login that stopped before making it (the bill
// file or role.xml a FIFO) wrote its own marker over the killed run's word:
// every later login said bills may be lost while every acknowledged bill
// was there, and its first advice, a restore of the bill file, would have
// dropped them.
TEST_F(UncleanEndTest, TheRecountAKilledRunOwesOutlivesALoginThatStops) {
  const std::string folder = "./acc_data/S";
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_NO_FATAL_FAILURE(RecordThreeBillsAndLogOut());
  for (const char* name : {"bill_record.dat", "role.xml"}) {
    SCOPED_TRACE(name);
    ForgetCashTotals();
    ASSERT_TRUE(WriteUncleanEndMarker(folder));
    ASSERT_TRUE(MarkTotalsSettled(folder));
    const std::string path = folder + "/" + name;
    std::filesystem::rename(path, path + ".away");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    {
      const platform::MessageBoxRecorder recorder;
      EXPECT_NE(user_->login(nullptr, "admin", "pw"), 0);
    }
    EXPECT_EQ(ReadUncleanEndMarker(folder), UncleanEnd::kTotalsSettled);
    std::filesystem::remove(path);
    std::filesystem::rename(path + ".away", path);
    for (int login = 0; login < 2; ++login) {
      const platform::MessageBoxRecorder recorder;
      ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
      EXPECT_EQ(recorder.Texts(), std::vector<std::string>{});
      EXPECT_EQ(CashBalance(), CashInitial() + 25);
      ASSERT_EQ(user_->log_out(), 0);
    }
  }
}

// Regression: the temporary files of killed runs piled up in the set folder,
// some of them whole copies of the bill file, and in the history folder,
// copies of journals retired across file systems. The clean-up then took
// any hidden file of a like shape for one, a user's ".notes.backup" too,
// and later any name ending ".act." and six letters or digits for a
// journal's (".notes.act.backup"). Then it still took "." + a set file's
// name + "." + six letters or digits for one: a person's
// ".user.xml.backup", ".finace_cfg.xml.before" or a journal's ".backup"
// in history/ went at the next login. Only names that carry the program's
// tag, of the set's own files, go.
TEST_F(UserTest, ALoginRemovesTheTemporaryFilesOfAKilledRunAndNothingElse) {
  std::filesystem::create_directories("./acc_data/S/history");
  const char* leftovers[] = {"./acc_data/S/.bill_record.dat.zel-tmp-a1B2c3",
                             "./acc_data/S/.accounting_account.xml.zel-tmp-XyZ789",
                             "./acc_data/S/.cfg_user_12.xml.zel-tmp-k0K0k0",
                             "./acc_data/S/.local_actions.xml.zel-tmp-Zz9Zz9",
                             "./acc_data/S/.zel_user.running.zel-tmp-b2C3d4",
                             "./acc_data/S/history/.00000001_20260101000000.act.zel-tmp-Q9w8E7",
                             "./acc_data/S/.cfg_user_12.xml.damaged-20260101-093000.zel-tmp-k0K0k0",
                             "./acc_data/S/.finace_cfg.xml.damaged-20260101-093000-2.zel-tmp-Zz9Zz9",
                             "./acc_data/S/.bill_record.dat.damaged-20260101-093000.zel-tmp-a1B2c3"};
  const char* kept[] = {
      "./acc_data/S/notes.txt", "./acc_data/S/.profile", "./acc_data/S/.notes.backup",
      // A person's copies, in the shape older builds gave
      // their temporary files.
      "./acc_data/S/.user.xml.backup", "./acc_data/S/.finace_cfg.xml.before", "./acc_data/S/.bill_record.dat.a1B2c3",
      "./acc_data/S/.cfg_user_12.xml.backup", "./acc_data/S/.zel_user.running.2024q1",
      "./acc_data/S/.cfg_user_12.xml.damaged-20260101-093000.k0K0k0",
      "./acc_data/S/history/.00000001_20260101000000.act.backup", "./acc_data/S/.00000001_20260101000000.act.saved1",
      // The tag, but not a set file's name or not the shape.
      "./acc_data/S/.notes.txt.zel-tmp-a1B2c3", "./acc_data/S/.accounting_account.x.zel-tmp-XyZ789",
      "./acc_data/S/.cfg_user_x.xml.zel-tmp-k0K0k0", "./acc_data/S/.bill_record.dat.zel-tmp-a1B2c3d",
      "./acc_data/S/.bill_record.dat.zel-tmp-a1-2c3", "./acc_data/S/.bill_record.dat.zel-tmpa1B2c3",
      "./acc_data/S/bill_record.dat.zel-tmp-a1B2c3", "./acc_data/S/.notes.act.zel-tmp-a1B2c3",
      "./acc_data/S/.00000001.act.zel-tmp-a1B2c3", "./acc_data/S/history/.notes.backup",
      "./acc_data/S/history/.00000001_2026010100000.act.zel-tmp-Q9w8E7",
      "./acc_data/S/history/.x00000001_20260101000000.act.zel-tmp-Q9w8E7",
      "./acc_data/S/history/00000001_20260101000000.act", "./acc_data/S/cfg_user_12.xml.damaged-20260101-093000",
      "./acc_data/S/.notes.txt.damaged-20260101-093000.zel-tmp-k0K0k0",
      "./acc_data/S/.cfg_user_12.xml.damaged-2026.zel-tmp-k0K0k0",
      "./acc_data/S/.00000001_20260101000000.act.damaged-20260101-093000.zel-tmp-Q9w8E7"};
  for (const char* path : leftovers) ASSERT_TRUE(WriteTextFile(path, "x"));
  for (const char* path : kept) ASSERT_TRUE(WriteTextFile(path, path));
  ASSERT_TRUE(WriteTextFile(UncleanEndMarkerPath("./acc_data/S"), ""));  // the killed run's marker
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  for (const char* path : leftovers) EXPECT_FALSE(CFileSysUtil::FileExists(path)) << path;
  for (const char* path : kept) EXPECT_EQ(ReadTextFile(path), path);
}

// Kills the process at its first sync through the file layer: a file
// written is whole by then.
platform::SysCalls g_killed_at_sync;

const platform::SysCalls* KilledAtSync() {
  g_killed_at_sync = platform::RealSysCalls();
  g_killed_at_sync.fsync = [](int) {
    raise(SIGKILL);
    return -1;
  };
  return &g_killed_at_sync;
}

// The names in `folder` that begin with `start`.
std::vector<std::string> NamesStarting(const std::string& folder, const std::string& start) {
  std::vector<std::string> names;
  for (const std::string& name : zel_test::FolderNames(folder)) {
    if (name.starts_with(start)) names.push_back(name);
  }
  return names;
}

// Regression: a run killed while it wrote the copy of a damaged settings
// file left the copy's temporary file, as large as the file, for good.
TEST_F(UserTest, ACopyOfADamagedFileKilledWhileWrittenLeavesNoTemporaryAfterTheNextLogin) {
  const std::string set = "./acc_data/S";
  const std::string damaged = set + "/cfg_user_1.xml";
  const std::string bytes = "<ZelUserCfg login_times=\"3\"><vec_list_ctrl" + std::string(4096, 'x');
  ASSERT_TRUE(WriteTextFile(damaged, bytes));
  const auto hidden = [&set] { return NamesStarting(set, "."); };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    platform::SetSysCalls(KilledAtSync());
    base::KeepDamagedCopy(damaged);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(hidden().size(), 1u) << "the killed copy's temporary file";
  EXPECT_TRUE(hidden()[0].starts_with(".cfg_user_1.xml.damaged-")) << hidden()[0];
  EXPECT_EQ(ReadTextFile(set + "/" + hidden()[0]), bytes);

  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_EQ(hidden(), std::vector<std::string>{});
  const std::vector<std::string> copies = NamesStarting(set, "cfg_user_1.xml.damaged-");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadTextFile(set + "/" + copies[0]), bytes);
}

// Kills the process at its first sync or rename through the file layer (the
// run marker's word is renamed into place unsynced); a journal's move into
// the history folder finds another file system and copies it.
platform::SysCalls g_killed_before_rename;

const platform::SysCalls* KilledBeforeRename() {
  g_killed_before_rename = platform::RealSysCalls();
  g_killed_before_rename.fsync = [](int) {
    raise(SIGKILL);
    return -1;
  };
  g_killed_before_rename.rename = [](const char*, const char*) {
    raise(SIGKILL);
    return -1;
  };
  g_killed_before_rename.rename_new = [](const char*, const char*) {
    errno = EXDEV;
    return -1;
  };
  return &g_killed_before_rename;
}

// The program's temporary files in `folder`, by their names.
std::vector<std::string> ProgramTemporaries(const std::string& folder) {
  std::vector<std::string> found;
  std::string target;
  for (const std::string& name : zel_test::FolderNames(folder)) {
    if (CReplacementFile::TempTargetOf(name, &target)) found.push_back(name);
  }
  return found;
}

// Every writer of a set's files, killed with its temporary file written,
// leaves one the next login takes for its own and removes, while a person's
// copies of the same files (named as older builds named their temporary
// files) stay byte for byte.
TEST_F(UncleanEndTest, WhatEveryKilledWriterLeavesGoesAtTheNextLoginAndAPersonsCopiesStay) {
  const std::string set = "./acc_data/S";
  const std::string history = set + "/history";
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_NO_FATAL_FAILURE(RecordThreeBillsAndLogOut());
  const std::vector<std::string> journals = Files(set, "*.act");
  ASSERT_EQ(journals.size(), 1u);
  const std::string journal_name = journals[0].substr(journals[0].rfind('/') + 1);
  const std::vector<std::string> persons = {
      set + "/.user.xml.backup",       set + "/.finace_cfg.xml.before",   set + "/.bill_record.dat.a1B2c3",
      set + "/.cfg_user_1.xml.backup", set + "/.zel_user.running.backup", history + "/." + journal_name + ".backup"};
  for (const std::string& path : persons) ASSERT_TRUE(WriteTextFile(path, path));
  ASSERT_TRUE(WriteUncleanEndMarker(set));
  const struct {
    const char* writer;
    std::string folder;  // where it leaves its temporary file
    std::function<void()> write;
  } writers[] = {
      {"a table's safe replacement", set, [&] { base::ReplaceFileSafely(set + "/user.xml", "<rt_TB_User/>", 13); }},
      {"a user's settings", set, [&] { base::ReplaceFileSafely(set + "/cfg_user_1.xml", "<ZelUserCfg/>", 13); }},
      {"the run marker's word", set, [&] { MarkTotalsSettled(set); }},
      {"a damaged file's copy", set, [&] { base::KeepDamagedCopy(set + "/finace_cfg.xml"); }},
      {"a journal's copy into the history folder", history, [&] { RetireJournal(journals[0], history); }},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.writer);
    const size_t before = ProgramTemporaries(w.folder).size();
    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::SetSysCalls(KilledBeforeRename());
      w.write();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ProgramTemporaries(w.folder).size(), before + 1) << "the killed writer's temporary file";
  }
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_EQ(ProgramTemporaries(set), std::vector<std::string>{});
  EXPECT_EQ(ProgramTemporaries(history), std::vector<std::string>{});
  for (const std::string& path : persons) EXPECT_EQ(ReadTextFile(path), path);
}

// Regression: retiring a journal moved it over a file of its name in the
// history folder (a person's history/notes.act was replaced), and a copy of
// a journal already replayed and retired, put back in the set folder, was
// replayed again: three bills went back to their old amounts with no word.
// A person's notes.act in the set folder holds no change: it is no journal
// and stays where it is.
TEST_F(UserTest, RetiredJournalsReplaceNothingAndAreNeverReplayedAgain) {
  const std::string set = "./acc_data/S";
  const std::string history = set + "/history";
  ASSERT_TRUE(WriteTextFile(history + "/notes.act", "my notes"));
  ASSERT_TRUE(WriteTextFile(set + "/notes.act", "my other notes\r\n"));
  // Three bills, whose amounts a later login changes.
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  std::vector<BillRecord> bills;
  for (double money : {-10.0, -20.0, -30.0}) {
    bills.push_back(DefaultBill(money));
    ASSERT_EQ(user_->add_bill_record(&bills.back()), 0);
  }
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  const std::vector<std::string> first = NamesStarting(set, "0");
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  for (BillRecord& bill : bills) {
    bill.money -= 1;
    ASSERT_EQ(user_->update_bill_record(&bill), 0);
  }
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->log_out(), 0);
  EXPECT_EQ(ReadTextFile(history + "/notes.act"), "my notes");
  EXPECT_EQ(ReadTextFile(set + "/notes.act"), "my other notes\r\n");

  // A copy of the journal replayed first, put back.
  ASSERT_TRUE(WriteTextFile(set + "/" + first[0], ReadTextFile(history + "/" + first[0])));
  const zel_test::LoginTold told = zel_test::LogInTelling(user_);
  const std::vector<std::string>& boxes = told.boxes;
  const std::string& logged = told.error_log;
  ASSERT_EQ(told.result, 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  for (const BillRecord& bill : bills) {
    const TB_BillRecord* stored = user_->get_ptr_bill_record()->FindById(bill.id);
    ASSERT_NE(stored, nullptr);
    const double money = stored->money;  // a packed row: read out, not bound
    EXPECT_EQ(money, bill.money) << "bill " << bill.id;
  }
  ASSERT_EQ(user_->close_bill_book(), 0);
  // Passed over in silence and retired again, beside the first, which stays
  // as it was.
  EXPECT_EQ(boxes, std::vector<std::string>{});
  EXPECT_EQ(logged.find("journal"), std::string::npos) << logged;
  EXPECT_EQ(Files(set, "*.act"), std::vector<std::string>{set + "/notes.act"});
  EXPECT_EQ(ReadTextFile(set + "/notes.act"), "my other notes\r\n");
  const std::string stem = first[0].substr(0, first[0].size() - 4);
  EXPECT_EQ(ReadTextFile(history + "/" + stem + "-2.act"), ReadTextFile(history + "/" + first[0]));
  ASSERT_EQ(user_->log_out(), 0);
  const platform::MessageBoxRecorder recorder;
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_EQ(recorder.Texts(), std::vector<std::string>{});
}

}  // namespace
