// Table files of a set that exist but cannot be read: the login says so,
// and no later change or shut-down writes over them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/files/file_sys_util.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/user_bills.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "platform/message_box_recorder.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::DefaultBill;
using zel_test::ReadTextFile;
using zel_test::UserTest;

const char kDamaged[] = "<BRASaveRoot><TB_BRAutomation id=\"1\" name=\"cut off";

// A damaged rule or template file was once passed over at login and the
// next rule change rewrote it empty; later it failed the login with 15,
// which locked the person out of their books until it was repaired.
TEST_F(UserTest, ADamagedRuleOrTemplateFileLetsTheLoginGoOnAndStaysAsItIs) {
  ASSERT_EQ(user_->login(nullptr, "admin", "pw"), 0);
  ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
  BillRecord earlier = DefaultBill(10);
  ASSERT_EQ(user_->add_bill_record(&earlier), 0);
  ASSERT_EQ(user_->close_bill_book(), 0);
  ASSERT_EQ(user_->log_out(), 0);
  for (const char* file : {"./acc_data/S/br_template.xml", "./acc_data/S/br_automation.xml"}) {
    SCOPED_TRACE(file);
    const bool rules = std::string(file).find("automation") != std::string::npos;
    ASSERT_TRUE(zel_test::WriteTextFile(file, kDamaged));
    platform::MessageBoxRecorder boxes;
    ::testing::internal::CaptureStdout();  // the error log echoes its lines there
    const int32_t login = user_->login(nullptr, "admin", "pw");
    const std::string logged = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(login, 0);
    EXPECT_NE(logged.find(std::string("left as it is: ") + file), std::string::npos) << logged;
    ASSERT_EQ(user_->open_bill_book("日常账本"), 0);
    BillRecord bill = DefaultBill(20);
    EXPECT_EQ(user_->add_bill_record(&bill), 0);
    // The bills are there, the one recorded before the damage among them.
    EXPECT_NE(user_->get_ptr_bill_record()->FindById(earlier.id), nullptr);
    EXPECT_NE(user_->get_ptr_bill_record()->FindById(bill.id), nullptr);
    TB_BRTemplate item;
    std::snprintf(item.name, sizeof(item.name), "午饭");
    BRAutomation rule;
    const struct {
      const char* what;
      int32_t result;
      int32_t expected;
    } changes[] = {
        {"add template", user_->add_br_template(&item), rules ? 0 : 15},
        {"delete template", user_->delete_br_template("午饭"), rules ? 0 : 15},
        {"add rule", user_->add_br_automation(&rule), rules ? 15 : 8},
        {"delete rule", user_->delete_br_automation(1), rules ? 15 : 10},
        {"run rule", user_->execute_bra_rule(1), rules ? 15 : 10},
    };
    for (const auto& change : changes) EXPECT_EQ(change.result, change.expected) << change.what;
    // A refusal names the file and what to do about it.
    EXPECT_EQ(rules ? user_->delete_br_automation(1) : user_->delete_br_template("午饭"), 15);
    const std::string reason = user_->get_extend_err_description();
    EXPECT_NE(reason.find(std::string("文件“") + file + "”读不出来"), std::string::npos) << reason;
    EXPECT_NE(reason.find("请修复或移走这个文件，再重新登录。"), std::string::npos) << reason;
    ASSERT_EQ(finace_->close_finace(), 0);
    // One box at login, none again when the book opens.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Texts()[0].find(file), std::string::npos);
    EXPECT_EQ(ReadTextFile(file), kDamaged);

    ASSERT_EQ(std::remove(file), 0);
    ASSERT_EQ(finace_->open_finace("S"), 0);
    user_ = static_cast<CZELUser*>(finace_->get_zel_user());
  }
}

// A damaged zel_sys_cfg.xml once loaded as an empty set list, and the
// shut-down wrote that list over every set the file named.
TEST(DamagedSystemSettings, AreNotWrittenOverAtShutDown) {
  zel_test::ZelSystemTestEnv env;
  ASSERT_TRUE(zel_test::WriteStaticFixture());
  const char kSettings[] = "./system/zel_sys_cfg.xml";
  const std::string damaged = "<ZelSystemCfg><vec_finace name=\"S\" dir=\"./acc_data/S\"";
  ASSERT_TRUE(CFileSysUtil().CreateDirectoryChain("./system"));
  ASSERT_TRUE(zel_test::WriteTextFile(kSettings, damaged));
  CRefPtr<CZELSystem> system(new CZELSystem(env.root()));
  system->Start();
  (void)system->shutdown();
  EXPECT_EQ(ReadTextFile(kSettings), damaged);
}

// The damage a settings file meets: bytes that do not load, or something
// that is no file at all in its place.
struct SettingsDamage {
  std::string what;
  std::function<bool(const std::string& path)> make;
  std::function<bool(const std::string& kept)> is_kept;  // the copy, or what was moved aside
};

std::vector<SettingsDamage> SettingsDamages(const std::string& bytes) {
  namespace fs = std::filesystem;
  return {
      {"bytes that do not load", [bytes](const std::string& path) { return zel_test::WriteTextFile(path, bytes); },
       [bytes](const std::string& kept) { return ReadTextFile(kept) == bytes; }},
      {"a folder",
       [](const std::string& path) {
         return fs::create_directory(path) && zel_test::WriteTextFile(path + "/mine.txt", "mine");
       },
       [](const std::string& kept) { return ReadTextFile(kept + "/mine.txt") == "mine"; }},
      {"a FIFO", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; },
       [](const std::string& kept) { return fs::is_fifo(kept); }},
  };
}

// Regression: a set's configuration, its list of retired journals and a
// user's settings that could not be read were taken as empty with no word
// anywhere; a folder in the place of one was never kept aside, so the file
// was never written again. Before anything writes such a file again its
// bytes are kept beside it, once (what is no file is moved aside whole),
// and the error log names the file and the copy.
TEST_F(UserTest, ASettingsFileThatCannotBeReadIsKeptBesideItselfAndLogged) {
  const struct {
    std::string file;
    std::string damage;
  } kCases[] = {
      {"finace_cfg.xml", "<ZelFinaceCfg n_last_action_id=\"7\"><vec_acc_type>信用"},
      {"local_actions.xml", "\x01\x02 no XML at all"},
      {"cfg_user_1.xml", "<ZelUserCfg login_times=\"3\"><vec_list_ctrl"},
  };
  const std::string set = "./acc_data/S";
  const auto copies_of = [&set](const std::string& file) {
    std::vector<std::string> copies;
    for (const std::string& name : zel_test::FolderNames(set)) {
      if (name.starts_with(file + ".damaged-")) copies.push_back(set + "/" + name);
    }
    return copies;
  };
  ASSERT_EQ(finace_->close_finace(), 0);
  user_ = nullptr;
  for (const auto& c : kCases) {
    for (const SettingsDamage& damage : SettingsDamages(c.damage)) {
      SCOPED_TRACE(c.file + ", " + damage.what);
      const std::string path = set + "/" + c.file;
      for (const std::string& copy : copies_of(c.file)) std::filesystem::remove_all(copy);
      std::filesystem::remove(path);
      ASSERT_TRUE(damage.make(path));
      // Twice: a login and a change of every kind of settings, each saved.
      // The answers are checked once the error log's echo is read.
      std::vector<int32_t> answers;
      ::testing::internal::CaptureStdout();  // the error log echoes its lines there
      for (int run = 0; run < 2; ++run) {
        answers.push_back(finace_->open_finace("S"));
        user_ = static_cast<CZELUser*>(finace_->get_zel_user());
        answers.push_back(user_->login(nullptr, "admin", "pw"));
        answers.push_back(finace_->add_acc_type((c.file + damage.what + std::to_string(run)).c_str()) - 1);
        answers.push_back(finace_->set_srv_action_info(5 + run));
        user_->set_br_show_color(run == 0);
        answers.push_back(user_->log_out());
        answers.push_back(finace_->close_finace());
        user_ = nullptr;
      }
      const std::string logged = ::testing::internal::GetCapturedStdout();
      EXPECT_EQ(answers, std::vector<int32_t>(12, 0)) << "every call succeeds, the account type is saved";
      const std::vector<std::string> copies = copies_of(c.file);
      ASSERT_EQ(copies.size(), 1u);
      EXPECT_TRUE(damage.is_kept(copies[0]));
      EXPECT_NE(logged.find("kept as " + copies[0] + " and started anew: " + path), std::string::npos) << logged;
      EXPECT_TRUE(std::filesystem::is_regular_file(path));
      EXPECT_NE(ReadTextFile(path), c.damage);
    }
  }
  ASSERT_EQ(finace_->open_finace("S"), 0);
  user_ = static_cast<CZELUser*>(finace_->get_zel_user());
}

}  // namespace
