// Faults of a set's files that no result code explains: journal numbers
// after the set's counter was lost, bill ids used up, journals that cannot
// be retired.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/files/dir_tree.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "platform/message_box_recorder.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::DefaultBill;
using zel_test::ReadTextFile;
using zel_test::UserTest;

constexpr char kSetFolder[] = "./acc_data/S";
constexpr char kHistory[] = "./acc_data/S/history";

class SetFaultsTest : public UserTest {
 protected:
  // One login that records one bill; the journals before it are replayed.
  void RecordOneBill() {
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
    BillRecord bill = DefaultBill(10);
    ASSERT_EQ(user_->add_bill_record(&bill), 0);
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->log_out(), 0);
  }
  // The file names (without folder) of the journals in `folder`.
  std::vector<std::string> JournalNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const std::string& path : Files(folder, "*.act")) names.push_back(path.substr(path.rfind('/') + 1));
    return names;
  }
};

// A damaged finace_cfg.xml restarted the journal numbers: a second
// "00000001_" journal came to stand in history/, and a pending journal of
// the old numbers would have replayed after the newer one.
TEST_F(SetFaultsTest, NewJournalsAreNumberedAboveEveryJournalOfTheSet) {
  RecordOneBill();
  RecordOneBill();  // the first journal retires
  // Closing the set writes its configuration: the damage comes after.
  ASSERT_EQ(finace_->close_finace(), 0);
  ASSERT_TRUE(zel_test::WriteTextFile(std::string(kSetFolder) + "/finace_cfg.xml", "<ZelFinaceCfg n_last_action_id"));
  ASSERT_EQ(finace_->open_finace("S"), 0);
  user_ = static_cast<CZELUser*>(finace_->get_zel_user());
  RecordOneBill();  // the second retires
  const std::vector<std::string> retired = JournalNames(kHistory);
  ASSERT_EQ(retired.size(), 2u);
  EXPECT_EQ(retired[0].substr(0, 9), "00000001_");
  EXPECT_EQ(retired[1].substr(0, 9), "00000002_");
  const std::vector<std::string> pending = JournalNames(kSetFolder);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].substr(0, 9), "00000003_");
}

// A bill file whose last id was 2147483647 refused every new bill with
// "错误的参数", and nothing said why.
TEST_F(SetFaultsTest, BillIdsUsedUpAreSaidInABox) {
  RecordOneBill();
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);  // the journal replays into the file
  ASSERT_EQ(user_->log_out(), 0);
  const std::string bill_file = std::string(kSetFolder) + "/bill_record.dat";
  std::string rows = ReadTextFile(bill_file);
  ASSERT_EQ(rows.size(), 92u);
  const int32_t last = 2147483647;
  std::memcpy(rows.data(), &last, sizeof(last));  // the id opens the row
  ASSERT_TRUE(zel_test::WriteTextFile(bill_file, rows));

  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  platform::MessageBoxRecorder boxes;
  for (int i = 0; i < 2; ++i) {
    BillRecord bill = DefaultBill(20);
    EXPECT_EQ(user_->add_bill_record(&bill), 8);
    EXPECT_TRUE(user_->LastAddRefusalTold());  // the caller adds no box of its own
  }
  ASSERT_EQ(boxes.Texts().size(), 2u);  // every bill added by hand is told
  BillRecord unknown = DefaultBill(20);
  unknown.person[0] = '\0';
  EXPECT_EQ(user_->add_bill_record(&unknown), 8);
  EXPECT_FALSE(user_->LastAddRefusalTold());  // a refusal told by its result text alone
  EXPECT_NE(boxes.Texts()[0].find("2147483647"), std::string::npos) << boxes.Texts()[0];
  EXPECT_NE(boxes.Texts()[0].find("“" + bill_file + "”"), std::string::npos) << boxes.Texts()[0];
  EXPECT_EQ(ReadTextFile(bill_file), rows);
}

// Journals that could not be moved into a full or unwritable history
// folder were said in a log line only.
TEST_F(SetFaultsTest, JournalsThatCannotBeRetiredAreSaidInOneBox) {
  RecordOneBill();
  RecordOneBill();  // the first journal retires
  ASSERT_TRUE(base::DeleteDirTree(kHistory, 1));
  ASSERT_TRUE(zel_test::WriteTextFile(kHistory, "not a folder"));
  RecordOneBill();  // the second journal stays
  ASSERT_EQ(JournalNames(kSetFolder).size(), 2u);
  {
    platform::MessageBoxRecorder boxes;
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("2 个"), std::string::npos) << boxes.Texts()[0];
    EXPECT_NE(boxes.Texts()[0].find(std::string("“") + kHistory + "”"), std::string::npos) << boxes.Texts()[0];
    ASSERT_EQ(user_->log_out(), 0);
  }
  ASSERT_EQ(std::remove(kHistory), 0);
  platform::MessageBoxRecorder boxes;
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_TRUE(JournalNames(kSetFolder).empty());
  EXPECT_EQ(JournalNames(kHistory).size(), 2u);
}

}  // namespace
