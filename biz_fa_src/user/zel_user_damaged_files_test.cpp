// Table files of a set that exist but cannot be read: the login says so,
// and no later change or shut-down writes over them.

#include <gtest/gtest.h>

#include <string>

#include "base/file_sys_util.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/zel_user.h"
#include "tools/testing/test_support.h"

namespace {

using zel_test::ReadTextFile;
using zel_test::UserTest;

const char kDamaged[] = "<BRASaveRoot><TB_BRAutomation id=\"1\" name=\"cut off";

// A damaged rule or template file was once passed over at login; the next
// rule change or automatic-bill delete then rewrote it empty.
TEST_F(UserTest, ADamagedRuleOrTemplateFileFailsTheLoginAndStaysAsItIs) {
  for (const char* file : {"./acc_data/S/br_template.xml", "./acc_data/S/br_automation.xml"}) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(zel_test::WriteTextFile(file, kDamaged));
    ::testing::internal::CaptureStdout();  // the error log echoes its lines there
    EXPECT_EQ(user_->login(nullptr, "admin", "pw"), 15);
    const std::string logged = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(logged.find(std::string("left as it is: ") + file), std::string::npos) << logged;
    EXPECT_EQ(ReadTextFile(file), kDamaged);
    ASSERT_EQ(std::remove(file), 0);
  }
  EXPECT_EQ(user_->login(nullptr, "admin", "pw"), 0);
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

}  // namespace
