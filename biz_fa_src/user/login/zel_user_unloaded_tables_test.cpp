// Table files of the set that a login or a bill book needs and that do not
// load: the box names the file, the error log has its line, and the file
// stays as it is.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "biz_fa_src/testing/user_fixture.h"
#include "platform/message_box_recorder.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::ReadTextFile;
using zel_test::UserTest;

constexpr char kSet[] = "./acc_data/S/";

// The file `name` of the set made `damage` (null: removed) until the object
// goes; then it is put back as it was.
class DamagedFile {
 public:
  DamagedFile(const std::string& name, const char* damage) : path_(kSet + name), kept_(ReadTextFile(path_)) {
    written_ = damage != nullptr ? zel_test::WriteTextFile(path_, damage) : std::remove(path_.c_str()) == 0;
  }
  ~DamagedFile() { zel_test::WriteTextFile(path_, kept_); }
  const std::string& path() const { return path_; }
  bool written() const { return written_; }

 private:
  std::string path_;
  std::string kept_;
  bool written_ = false;
};

// What the error log echoed while `call` ran.
template <class Call>
std::string Logged(Call call) {
  ::testing::internal::CaptureStdout();
  call();
  return ::testing::internal::GetCapturedStdout();
}

// A damaged table file refused the login with "文件I/O错误", a damaged
// user.xml with "错误的账号", and nothing was logged: the person was locked
// out with no idea why.
TEST_F(UserTest, ATableFileThatDoesNotLoadIsNamedWhenItStopsTheLogin) {
  const struct {
    const char* file;
    const char* damage;  // null: the file is missing
    const char* why;
  } kCases[] = {
      {"role.xml", "<rt_TB_Role total=\"1\"><vec_role id=\"1", "damaged"},
      {"data_profile.xml", "<rt_TB_DataProfile", "damaged"},
      {"company.xml", "<rt_TB_User total=\"0\"/>", "damaged"},  // another table's file
      {"user.xml", "<rt_TB_User total=\"1\"><vec_user id=\"1", "damaged"},
      {"user.xml", "", "empty"},
      {"user.xml", nullptr, "missing"},
      {"acc_person.xml", "\x01\x02garbage", "damaged"},
      {"accounting_account.xml", "<rt_TB_AccountingAccount", "damaged"},
      {"acc_transfer.xml", "<rt_TB_AccTransfer", "damaged"},
      {"acc_transfer.xml", nullptr, "missing"},
      {"bill_type.xml", "<rt_TB_BillType", "damaged"},
      {"bill_book.xml", "", "empty"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.why);
    DamagedFile damaged(c.file, c.damage);
    ASSERT_TRUE(damaged.written());
    platform::MessageBoxRecorder boxes;
    int32_t login = -1;
    const std::string logged = Logged([&] { login = user_->login(nullptr, "admin", "pw"); });
    EXPECT_EQ(login, 15);
    EXPECT_FALSE(user_->is_login());
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("“" + damaged.path() + "”"), std::string::npos) << boxes.Texts()[0];
    EXPECT_NE(logged.find(std::string("table file ") + c.why + ", login refused: " + damaged.path()), std::string::npos)
        << logged;
    if (c.damage != nullptr) {
      EXPECT_EQ(ReadTextFile(damaged.path()), c.damage);
    }
  }
  EXPECT_EQ(user_->login(nullptr, "admin", "pw"), 0);
}

TEST_F(UserTest, ADamagedProjectFileIsNamedWhenTheBookDoesNotOpen) {
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  DamagedFile damaged("project.xml", "<rt_TB_Project");
  platform::MessageBoxRecorder boxes;
  int32_t opened = -1;
  const std::string logged = Logged([&] { opened = user_->open_bill_book("日常账本"); });
  EXPECT_EQ(opened, 15);
  ASSERT_EQ(boxes.Texts().size(), 1u);
  EXPECT_NE(boxes.Texts()[0].find("“" + damaged.path() + "”"), std::string::npos) << boxes.Texts()[0];
  EXPECT_NE(logged.find("table file damaged, bill book not opened: " + damaged.path()), std::string::npos) << logged;
  EXPECT_EQ(ReadTextFile(damaged.path()), "<rt_TB_Project");
}

}  // namespace
