// A login on a disk too full for the replay to write the bill file, and
// one whose journal cannot be read.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "biz_fa_src/testing/full_disk.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "platform/message_box.h"
#include "platform/sys_calls.h"
#include "tables/bill_file/tb_bill_record.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::FullDisk;
using zel_test::ReadTextFile;
using zel_test::UserTest;

std::vector<std::string> g_boxes;

int RecordBox(const char* text, const char*, uint32_t type) {
  g_boxes.push_back(text);
  return platform::DefaultAnswer(type);
}

class FullDiskLoginTest : public UserTest {
 protected:
  void Login() {
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  }
  void Logout() {
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->log_out(), 0);
  }
  CTBBillRecord* Bills() { return user_->get_ptr_bill_record(); }
  int32_t AddBill(double money) {
    TB_BillRecord bill{};
    bill.project = 1;
    bill.bill_type = zel_test::DefaultCategoryId(money);
    bill.money = money;
    EXPECT_EQ(Bills()->Add(&bill), 0);
    return bill.id;
  }
  std::vector<int32_t> Ids() {
    std::vector<TB_BillRecord> all;
    Bills()->GetAll(&all);
    std::vector<int32_t> ids;
    for (const TB_BillRecord& bill : all) ids.push_back(bill.id);
    return ids;
  }
};

// Regression: the login answered 0 with a book missing the journalled bills,
// gave their ids to new bills, and the next login retired both journals with
// the earlier bills lost.
TEST_F(FullDiskLoginTest, ALoginThatCannotReplayFailsAndKeepsEveryJournal) {
  // Bills 1-3 in the file; then a journal changing bill 2 and adding 4-5.
  Login();
  for (double money : {1.0, 2.0, 3.0}) AddBill(money);
  Logout();
  Login();
  TB_BillRecord changed = *Bills()->FindById(2);
  changed.money = 20;
  ASSERT_EQ(Bills()->Modify(changed), 0);
  EXPECT_EQ(AddBill(4), 4);
  EXPECT_EQ(AddBill(5), 5);
  Logout();
  const std::string bill_file = "./acc_data/S/bill_record.dat";
  const std::string bills_before = ReadTextFile(bill_file);
  const std::vector<std::string> journals = Files("./acc_data/S", "*.act");
  ASSERT_EQ(journals.size(), 1u);
  const std::string journal_before = ReadTextFile(journals[0]);

  g_boxes.clear();
  const platform::MessageBoxHook old = platform::SetMessageBoxHook(&RecordBox);
  FullDisk::Install("bill_record.dat");
  const int32_t result = user_->login(nullptr, "admin", "pw");
  FullDisk::Remove();
  platform::SetMessageBoxHook(old);
  EXPECT_EQ(result, 15);
  EXPECT_FALSE(user_->is_login());
  EXPECT_EQ(user_->GetRunner()->GetState(), kUserWaitingForLogin);
  EXPECT_EQ(ReadTextFile(bill_file), bills_before);
  EXPECT_EQ(Files("./acc_data/S", "*.act"), journals);
  EXPECT_EQ(ReadTextFile(journals[0]), journal_before);
  // The box names the set and the disk: a folder the set lies in.
  ASSERT_EQ(g_boxes.size(), 1u);
  const std::string& box = g_boxes[0];
  EXPECT_NE(box.find("“S”"), std::string::npos) << box;
  const size_t disk_at = box.find("磁盘 ");
  ASSERT_NE(disk_at, std::string::npos) << box;
  const size_t disk_from = disk_at + std::string("磁盘 ").size();
  const std::string disk = box.substr(disk_from, box.find("（", disk_from) - disk_from);
  char set_folder[PATH_MAX];
  ASSERT_NE(realpath("./acc_data/S", set_folder), nullptr);
  EXPECT_EQ(std::string(set_folder).rfind(disk, 0), 0u) << disk;

  // Space again: every bill, each id once, and new ids after them.
  Login();
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  const double changed_money = Bills()->FindById(2)->money;  // packed: copied
  EXPECT_EQ(changed_money, 20.0);
  EXPECT_EQ(AddBill(6), 6);
  Logout();
  Login();
  EXPECT_EQ(Ids(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(Files("./acc_data/S", "*.act").empty());
}

// Reading a change journal fails (EIO); writing it and every other file
// works.
const platform::SysCalls& UnreadableJournals() {
  static platform::SysCalls table = [] {
    platform::SysCalls t = platform::RealSysCalls();
    t.open = [](const char* path, int flags, mode_t mode) {
      if ((flags & O_ACCMODE) == O_RDONLY && std::strstr(path, ".act") != nullptr) {
        errno = EIO;
        return -1;
      }
      return platform::RealSysCalls().open(path, flags, mode);
    };
    return t;
  }();
  return table;
}

// Regression: a journal that could not be read was told as a full disk.
TEST_F(FullDiskLoginTest, AJournalThatCannotBeReadIsNamedNotTakenForAFullDisk) {
  Login();
  EXPECT_EQ(AddBill(1), 1);
  Logout();
  const std::vector<std::string> journals = Files("./acc_data/S", "*.act");
  ASSERT_EQ(journals.size(), 1u);

  g_boxes.clear();
  const platform::MessageBoxHook old = platform::SetMessageBoxHook(&RecordBox);
  platform::SetSysCalls(&UnreadableJournals());
  const int32_t result = user_->login(nullptr, "admin", "pw");
  platform::SetSysCalls(nullptr);
  platform::SetMessageBoxHook(old);
  EXPECT_EQ(result, 15);
  EXPECT_EQ(Files("./acc_data/S", "*.act"), journals);
  ASSERT_EQ(g_boxes.size(), 1u);
  const std::string& box = g_boxes[0];
  EXPECT_NE(box.find(journals[0].substr(journals[0].rfind('/') + 1)), std::string::npos) << box;
  EXPECT_NE(box.find("无法读取"), std::string::npos) << box;
  EXPECT_EQ(box.find("磁盘"), std::string::npos) << box;

  Login();  // read again: the bill is there
  EXPECT_EQ(Ids(), std::vector<int32_t>{1});
}

}  // namespace
