// What is no file at all in the place of one of a set's files: the login
// answers, says which one where it cannot do without it, and leaves it as
// it is.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "platform/message_box_recorder.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::DefaultBill;
using zel_test::UserTest;

constexpr char kSet[] = "./acc_data/S";

// Ends the test process, saying what hung, when a call it watches has not
// answered long after it should have: a hang fails the test instead of
// holding it for good.
class Watchdog {
 public:
  explicit Watchdog(std::string what) : what_(std::move(what)), thread_([this] { Watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      done_ = true;
    }
    done_changed_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  void Watch() {
    std::unique_lock<std::mutex> hold(mutex_);
    if (done_changed_.wait_for(hold, std::chrono::seconds(60), [this] { return done_; })) return;
    std::fprintf(stderr, "hangs: %s\n", what_.c_str());
    std::_Exit(1);
  }

  std::string what_;
  std::mutex mutex_;
  std::condition_variable done_changed_;
  bool done_ = false;
  std::thread thread_;
};

// Regression: a FIFO in the place of the run marker, of a pending journal
// or of bill_record.dat held the login for good (each open waited for the
// FIFO's other end). The marker's place takes the marker; a journal or
// bill file that is no file stops the login with the damaged file's box and
// stays, and so do the bills and the journal waiting for the file; once it
// is gone the next login replays them.
TEST_F(UserTest, AFifoInASetFilesPlaceNeverHoldsTheLogin) {
  const struct {
    const char* what;
    const char* name;
    bool refused;  // the login stops, naming it
  } cases[] = {
      {"the run marker", "zel_user.running", false},
      {"a pending journal", "0000000099_20260101_000000.act", true},
      {"the bill file", "bill_record.dat", true},
  };
  int bills = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A bill whose journal waits for the next login.
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
    BillRecord bill = DefaultBill(-10.0 - bills);
    ASSERT_EQ(user_->add_bill_record(&bill), 0);
    ++bills;
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->log_out(), 0);
    const std::string place = std::string(kSet) + "/" + c.name;
    const std::string bill_file = std::string(kSet) + "/bill_record.dat";
    const std::string bill_bytes = zel_test::ReadTextFile(bill_file);
    std::filesystem::remove(place);
    ASSERT_EQ(mkfifo(place.c_str(), 0600), 0);

    platform::MessageBoxRecorder boxes;
    int32_t login = -1;
    {
      const Watchdog watchdog(std::string("the login with a FIFO in the place of ") + c.what);
      login = user_->login(nullptr, "admin", "pw");
    }
    if (c.refused) {
      EXPECT_EQ(login, 15);
      ASSERT_EQ(boxes.Texts().size(), 1u);
      EXPECT_NE(boxes.Texts()[0].find("无法读取账套文件“" + place + "”（文件已损坏）"), std::string::npos)
          << boxes.Texts()[0];
      EXPECT_TRUE(std::filesystem::is_fifo(place));
      if (place != bill_file) {
        EXPECT_EQ(zel_test::ReadTextFile(bill_file), bill_bytes);
      }
      EXPECT_EQ(Files(kSet, "*.act").size(), place == bill_file ? 1u : 2u) << "the journal waits";
      std::filesystem::remove(place);
      if (place == bill_file) {
        ASSERT_TRUE(zel_test::WriteTextFile(bill_file, bill_bytes));
      }
      ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    } else {
      EXPECT_EQ(login, 0);
      EXPECT_TRUE(boxes.Texts().empty());
      EXPECT_TRUE(std::filesystem::is_regular_file(place));
    }
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
    EXPECT_EQ(user_->get_ptr_bill_record()->Count(), bills);
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->log_out(), 0);
  }
}

}  // namespace
