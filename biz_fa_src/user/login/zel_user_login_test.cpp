// The login's replay as the user sees it: lines of a journal that could not
// be read are counted, written to the error log and shown after login.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/files/file_sys_util.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/login/zel_user_unclean_end.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "metadata/codecs/vexo_action_segment.h"
#include "platform/message_box.h"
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
  const platform::MessageBoxHook old = platform::SetMessageBoxHook(&RecordBox);
  g_boxes.clear();
  // The error log echoes its lines to the standard output.
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  const std::string echoed = ::testing::internal::GetCapturedStdout();
  platform::SetMessageBoxHook(old);
  EXPECT_EQ(static_cast<CZELUserImpl*>(user_)->LostJournalLines(), 1);
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(g_boxes[0].find(" 1 "), std::string::npos) << g_boxes[0];
  EXPECT_NE(echoed.find("journal lines lost in replay: 1"), std::string::npos) << echoed;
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
    g_boxes.clear();
    const platform::MessageBoxHook old = platform::SetMessageBoxHook(&RecordBox);
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    const std::string echoed = ::testing::internal::GetCapturedStdout();
    platform::SetMessageBoxHook(old);
    EXPECT_TRUE(g_boxes.empty()) << g_boxes.front();
    EXPECT_EQ(echoed.find("account totals"), std::string::npos) << echoed;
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
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  for (double money : {10.0, 20.0, -5.0}) {
    BillRecord bill = DefaultBill(money);
    ASSERT_EQ(user_->add_bill_record(&bill), 0);
  }
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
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
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  for (double money : {10.0, 20.0, -5.0}) {
    BillRecord bill = DefaultBill(money);
    ASSERT_EQ(user_->add_bill_record(&bill), 0);
  }
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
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

// Regression: the temporary files of killed runs piled up in the set folder,
// some of them whole copies of the bill file, and in the history folder,
// copies of journals retired across file systems. The clean-up then took
// any hidden file of a like shape for one, a user's ".notes.backup" too,
// and later any name ending ".act." and six letters or digits for a
// journal's (".notes.act.backup"): only the temporary files of the set's
// own files go, a journal's only under a name the journal format makes.
TEST_F(UserTest, ALoginRemovesTheTemporaryFilesOfAKilledRunAndNothingElse) {
  std::filesystem::create_directories("./acc_data/S/history");
  const char* leftovers[] = {"./acc_data/S/.bill_record.dat.a1B2c3", "./acc_data/S/.accounting_account.xml.XyZ789",
                             "./acc_data/S/.cfg_user_12.xml.k0K0k0", "./acc_data/S/.local_actions.xml.Zz9Zz9",
                             "./acc_data/S/history/.00000001_20260101000000.act.Q9w8E7"};
  const char* kept[] = {"./acc_data/S/notes.txt",
                        "./acc_data/S/.profile",
                        "./acc_data/S/.notes.backup",
                        "./acc_data/S/.accounting_account.x.XyZ789",
                        "./acc_data/S/.cfg_user_x.xml.k0K0k0",
                        "./acc_data/S/.bill_record.dat.a1B2c3d",
                        "./acc_data/S/.bill_record.dat.a1-2c3",
                        "./acc_data/S/.notes.act.backup",
                        "./acc_data/S/.00000001.act.backup",
                        "./acc_data/S/.00000001_20260101000000.act.bak",
                        "./acc_data/S/history/.notes.backup",
                        "./acc_data/S/history/.old.act.saved1",
                        "./acc_data/S/history/.00000001_2026010100000.act.Q9w8E7",
                        "./acc_data/S/history/.x00000001_20260101000000.act.Q9w8E7",
                        "./acc_data/S/history/00000001_20260101000000.act"};
  for (const char* path : leftovers) ASSERT_TRUE(WriteTextFile(path, "x"));
  for (const char* path : kept) ASSERT_TRUE(WriteTextFile(path, "x"));
  ASSERT_TRUE(WriteTextFile(UncleanEndMarkerPath("./acc_data/S"), ""));  // the killed run's marker
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  for (const char* path : leftovers) EXPECT_FALSE(CFileSysUtil::FileExists(path)) << path;
  for (const char* path : kept) EXPECT_TRUE(CFileSysUtil::FileExists(path)) << path;
}

}  // namespace
