// A damaged bill_record.dat found at login: the login says what is wrong
// and what it shows, the damaged file stays byte for byte, and the journals
// retire only into a file that holds every bill it should.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "platform/message_box_recorder.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::DefaultBill;
using zel_test::ReadTextFile;
using zel_test::WriteTextFile;

constexpr char kSet[] = "./acc_data/S";
constexpr char kBillFile[] = "./acc_data/S/bill_record.dat";
constexpr char kKeptSet[] = "./kept_set";

// What one login found and showed.
struct Login {
  int32_t answer = -1;
  std::vector<std::string> boxes;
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

  // The set as SetUp left it, opened.
  void OpenKeptSet() {
    if (finace_->is_finace_open()) {
      ASSERT_EQ(finace_->close_finace(), 0);
      user_ = nullptr;
    }
    std::filesystem::remove_all(kSet);
    std::filesystem::copy(kKeptSet, kSet, std::filesystem::copy_options::recursive);
    ASSERT_EQ(finace_->open_finace("S"), 0);
    user_ = static_cast<CZELUser*>(finace_->get_zel_user());
  }

  // Logs in, lists the bills of the book, logs out.
  Login LoginAndList() {
    Login login;
    platform::MessageBoxRecorder boxes;
    ::testing::internal::CaptureStdout();  // the error log echoes its lines there
    login.answer = user_->login(nullptr, "admin", "pw");
    ::testing::internal::GetCapturedStdout();
    login.boxes = boxes.Texts();
    if (login.answer != 0) return login;
    EXPECT_EQ(user_->open_bill_book("日常账本"), 0);
    std::vector<TB_BillRecord> bills;
    user_->get_ptr_bill_record()->GetAll(&bills);
    for (const TB_BillRecord& bill : bills) login.listed.push_back(bill.id);
    EXPECT_EQ(user_->close_bill_book(), 0);
    EXPECT_EQ(user_->log_out(), 0);
    return login;
  }

  size_t Pending() { return Files(kSet, "*.act").size(); }

  // The copies of the bill file kept beside it.
  std::vector<std::string> KeptCopies() { return Files(kSet, "bill_record.dat.damaged-*"); }

  std::vector<int32_t> a_b_;
  int32_t c_ = 0;
  std::string stored_;  // the bill file holding a and b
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
  } cases[] = {
      {"cut inside a row",
       [this] { WriteTextFile(kBillFile, stored_.substr(0, 92 + 50)); },
       "最后 50 个字节",
       {a, c_},
       true,
       true},
      {"trailing garbage",
       [this] { WriteTextFile(kBillFile, stored_ + "not a bill!!!"); },
       "最后 13 个字节",
       {a, b, c_},
       true,
       true},
      {"empty", [] { WriteTextFile(kBillFile, ""); }, "是空的", {c_}, false, false},
      {"missing", [] { std::filesystem::remove(kBillFile); }, "不存在", {c_}, false, false},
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
        EXPECT_TRUE(next.boxes.empty());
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

}  // namespace
