// A set whose files are links to files outside the program folder: what
// the set does replaces a link with a file of its own, never writes
// through it.

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/time/local_now.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "platform/sys_calls.h"
#include "tables/config/finace_book_list.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::DefaultBill;
using zel_test::ReadTextFile;
using zel_test::SetText;
using zel_test::UserTest;
using zel_test::WriteTextFile;

constexpr char kSet[] = "./acc_data/S";

// A rule of the open book recording nothing before tomorrow.
BRAutomation FutureRule(const char* name) {
  const int32_t tomorrow = base::LocalNow() + 86400;
  return zel_test::DefaultRule(name, -5, tomorrow, tomorrow + 365 * 86400);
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
    ASSERT_TRUE(WriteTextFile(target, bytes));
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

// Everything under `folder` by path: a file's bytes, "/" for a folder,
// "-> " and the target for a link (never followed).
std::map<std::string, std::string> Tree(const std::string& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string path = entry.path().string();
    if (entry.is_symlink()) {
      tree[path] = "-> " + std::filesystem::read_symlink(entry.path()).string();
    } else {
      tree[path] = entry.is_directory() ? std::string("/") : ReadTextFile(path);
    }
  }
  return tree;
}

// Through the fault seam, the first writable open of a journal that
// `g_swap_creating` picks (the writer's, which creates the file, or the
// trim's, which does not) finds a link in the journal's place, put there
// after the program's own check: the journal's bytes, with the zero tail of
// a writer that was not closed, lie where it leads.
std::string g_swap_target;
bool g_swap_creating = false;
bool g_swapped = false;
std::string g_swapped_bytes;  // what the link led to when it was put there
platform::SysCalls g_swapping;

const platform::SysCalls* SwappingCalls() {
  g_swapping = platform::RealSysCalls();
  g_swapping.open = [](const char* path, int flags, mode_t mode) {
    const std::string name = path;
    const bool writes = (flags & O_ACCMODE) != O_RDONLY;
    if (!g_swapped && writes && name.ends_with(".act") && ((flags & O_CREAT) != 0) == g_swap_creating) {
      g_swapped = true;
      g_swapped_bytes = ReadTextFile(name) + std::string(4096, '\0');
      WriteTextFile(g_swap_target, g_swapped_bytes);
      std::filesystem::remove(name);
      std::filesystem::create_symlink(g_swap_target, name);
    }
    return platform::RealSysCalls().open(path, flags, mode);
  };
  return &g_swapping;
}

// Regression: a new set's bill_record.dat and marker were opened for
// writing through dangling links in their places, which made the files
// where the links led; retired journals went into whatever folder a linked
// history folder led to; and a link put in a journal's place between the
// writer's or the trim's check and its open was written through. A set is
// now made in a folder of its own: one that holds such links beforehand is
// no set and refused, its links left as they are.
TEST_F(UserTest, NoWriteOfASetGoesThroughALinkInAnyPlaceOfIt) {
  struct Case {
    std::string what;
    // The place in the set folder that holds a link, planted before the
    // set is made (or after, when `after_creating`) to lead into `outside`;
    // "" where the journal is swapped through the seam instead.
    std::string place;
    std::function<void(const std::string& link, const std::string& outside)> plant;
    bool after_creating = false;
    bool swap_creating = false;  // the writer's open is swapped, else the trim's
  };
  std::vector<Case> cases;
  // A dangling link in the place of each file and folder a new set makes.
  for (const std::string& name : zel_test::FolderNames(kSet)) {
    cases.push_back({"dangling " + name, name, [name](const std::string& link, const std::string& outside) {
                       std::filesystem::create_symlink(outside + "/" + name, link);
                     }});
  }
  ASSERT_GE(cases.size(), 15u);  // the tables, bill file, settings, marker and history
  cases.push_back({"history leading to a folder outside", "history",
                   [](const std::string& link, const std::string& outside) {
                     std::filesystem::create_directory(outside + "/history");
                     ASSERT_TRUE(WriteTextFile(outside + "/history/old.act", "old"));
                     std::filesystem::remove(link);
                     std::filesystem::create_symlink(outside + "/history", link);
                   },
                   true});
  cases.push_back({"journal swapped at its writer's open", "", nullptr, true, true});
  cases.push_back({"journal swapped at its trim's open", "", nullptr, true, false});
  ASSERT_EQ(finace_->close_finace(), 0);
  user_ = nullptr;

  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "T" + std::to_string(number++);
    const std::string set = std::string(kFinaceDataRoot) + "/" + name;
    const zel_test::TempDir outside;
    std::filesystem::create_directories(set);
    if (!c.after_creating) c.plant(set + "/" + c.place, outside.path());
    std::map<std::string, std::string> before = Tree(outside.path());
    if (!c.after_creating) {
      EXPECT_EQ(finace_->create_finace(name.c_str(), "admin", "pw", "张三"), 9);
      EXPECT_EQ(Tree(outside.path()), before) << "something outside the set changed";
      EXPECT_TRUE(std::filesystem::is_symlink(set + "/" + c.place));
      EXPECT_EQ(zel_test::FolderNames(set), std::vector<std::string>{c.place});
      continue;
    }
    std::filesystem::remove(set);
    ASSERT_EQ(finace_->create_finace(name.c_str(), "admin", "pw", "张三"), 0);
    user_ = static_cast<CZELUser*>(finace_->get_zel_user());
    if (c.after_creating && c.plant) {
      c.plant(set + "/" + c.place, outside.path());
      before = Tree(outside.path());
    }
    g_swap_target = outside / "journal.act";
    g_swap_creating = c.swap_creating;
    g_swapped = false;
    if (c.place.empty()) platform::SetSysCalls(SwappingCalls());
    // A login that adds bills, and the next, which replays its journal.
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
    for (double money : {-10.0, -20.0}) {
      BillRecord bill = DefaultBill(money);
      EXPECT_EQ(user_->add_bill_record(&bill), 0);
    }
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->log_out(), 0);
    ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
    platform::SetSysCalls(nullptr);
    ASSERT_EQ(g_swapped, c.place.empty());
    if (g_swapped) before[g_swap_target] = g_swapped_bytes;
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
    EXPECT_EQ(user_->get_ptr_bill_record()->Count(), 2);
    ASSERT_EQ(user_->close_bill_book(), 0);
    ASSERT_EQ(user_->log_out(), 0);
    ASSERT_EQ(finace_->close_finace(), 0);
    user_ = nullptr;
    // Compared as a list of changed paths: the bytes are long.
    const std::map<std::string, std::string> after = Tree(outside.path());
    std::vector<std::string> changed;
    for (const auto& [path, bytes] : after) {
      if (before.count(path) == 0 || before.at(path) != bytes) changed.push_back(path);
    }
    for (const auto& entry : before) {
      if (after.count(entry.first) == 0) changed.push_back(entry.first);
    }
    EXPECT_EQ(changed, std::vector<std::string>{}) << "something outside the set changed";
    if (!c.place.empty()) {
      EXPECT_FALSE(std::filesystem::is_symlink(set + "/" + c.place)) << "the set's own replaces the link";
    }
  }
}

}  // namespace
