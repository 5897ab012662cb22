// A set whose files are links to files outside the program folder: what
// the set does replaces a link with a file of its own, never writes
// through it.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "base/time/local_now.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::DefaultBill;
using zel_test::ReadTextFile;
using zel_test::SetText;
using zel_test::UserTest;

constexpr char kSet[] = "./acc_data/S";

// A rule of the open book recording nothing before tomorrow.
BRAutomation FutureRule(const char* name) {
  BRAutomation rule;
  SetText(rule.name, name);
  SetText(rule.person, "张三");
  SetText(rule.accounting_acc, "现金账户");
  SetText(rule.project, "日常项目");
  SetText(rule.bill_type, "餐饮");
  rule.money = -5;
  BRAWorkTime work;
  work.t_from = base::LocalNow() + 86400;
  work.t_to = work.t_from + 365 * 86400;
  work.period = BRA_PERIOD_DAY;
  rule.vec_time_work.push_back(work);
  return rule;
}

// A login that records a bill, a template and a rule, then logs out.
void RecordSome(CZELUser* user, double money, const char* name) {
  ASSERT_EQ(user->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user->open_bill_book("日常账本"), 0);
  BillRecord bill = DefaultBill(money);
  EXPECT_EQ(user->add_bill_record(&bill), 0);
  TB_BRTemplate item;
  SetText(item.name, name);
  EXPECT_EQ(user->add_br_template(&item), 0);
  BRAutomation rule = FutureRule(name);
  EXPECT_EQ(user->add_br_automation(&rule), 0);
  ASSERT_EQ(user->close_bill_book(), 0);
  ASSERT_EQ(user->log_out(), 0);
}

// The in-place replay once appended the login's bills to the file a linked
// bill_record.dat led to, and the replay's trim cut the zeros off the file a
// linked journal led to.
TEST_F(UserTest, NothingIsWrittenThroughALinkOutOfTheSet) {
  RecordSome(user_, 10, "午饭");
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);  // the bill file gets the bill
  ASSERT_EQ(user_->log_out(), 0);
  RecordSome(user_, -20, "晚饭");  // its journal stays pending
  ASSERT_EQ(finace_->close_finace(), 0);
  user_ = nullptr;

  // Every file of the set becomes a link to a file outside; the journal's
  // ends in the zeros a writer that was not closed leaves.
  const zel_test::TempDir outside;
  std::map<std::string, std::string> outside_bytes;
  for (const auto& entry : std::filesystem::directory_iterator(kSet)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    const std::string target = outside / name;
    std::string bytes = ReadTextFile(entry.path().string());
    if (entry.path().extension() == ".act") bytes += std::string(4096, '\0');
    ASSERT_TRUE(zel_test::WriteTextFile(target, bytes));
    std::filesystem::remove(entry.path());
    std::filesystem::create_symlink(target, entry.path());
    outside_bytes[target] = bytes;
  }
  for (const char* file : {"bill_record.dat", "br_template.xml", "br_automation.xml", "accounting_account.xml"}) {
    ASSERT_EQ(outside_bytes.count(outside / file), 1u) << file;
  }
  // The run marker's place holds a link to nothing: writing the marker
  // through it would make a file outside.
  const std::string no_file = outside / "zel_user.running";
  std::filesystem::create_symlink(no_file, std::string(kSet) + "/zel_user.running");

  ASSERT_EQ(finace_->open_finace("S"), 0);
  user_ = static_cast<CZELUser*>(finace_->get_zel_user());
  RecordSome(user_, 30, "早饭");
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 3);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  ASSERT_EQ(finace_->close_finace(), 0);
  user_ = nullptr;

  for (const auto& [path, bytes] : outside_bytes) {
    EXPECT_TRUE(ReadTextFile(path) == bytes) << path << " was written through its link";
  }
  EXPECT_FALSE(std::filesystem::exists(no_file));
}

}  // namespace
