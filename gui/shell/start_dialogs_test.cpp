// The start chain with the client's windows: a first start over an empty
// set folder shows the first-use window, whose demo is entered; the next
// start shows the login window with the demo's remembered login.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "gui/kit/client_system.h"
#include "gui/kit/dialog_factory.h"
#include "gui/shell/client_hooks.h"
#include "gui/shell/dialog_table.h"
#include "gui/start/testing/start_fixture.h"
#include "tables/bill_file/tb_bill_record.h"
#include "ui/controls/ui_edit.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_keys.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLoginForm = 132;
constexpr int kDemoForm = 523;
constexpr int kLoginSet = 1045;
constexpr int kLoginUser = 1000;
constexpr int kLoginPassword = 1001;
constexpr int kLoginRemember = 1067;
constexpr int kLoginButton = 1013;
constexpr int kTryDemo = 1283;

int g_nav_requests = 0;

void CountNavRequest(int32_t code, int32_t argument) {
  if (code == -87 && argument == 0) ++g_nav_requests;
}

class StartDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zel_test::WriteStaticFixture(start_test::StartInitRoot()));
    RegisterClientHooks(nullptr);
    ZelSystemHooks hooks = GetZelSystemHooks();
    hooks.make_updater = nullptr;
    hooks.end_process = [](int) {};
    SetZelSystemHooks(hooks);
    RegisterClientDialogs();
    g_nav_requests = 0;
    SetNavActionFunction(&CountNavRequest);
  }
  void TearDown() override {
    Stop();
    SetNavActionFunction(nullptr);
  }

  // A program start up to its windows (each start takes the single-instance
  // lock of its own run folder).
  void Start(const char* run_folder) {
    fs::create_directories(run_folder);
    setenv("XDG_RUNTIME_DIR", fs::absolute(run_folder).c_str(), 1);
    setenv("ZEL_INSTANCE_LOCK_DIR", fs::absolute(run_folder).c_str(), 1);
    system_.Assign(new CZELSystem(env_.root()));
    ASSERT_TRUE(system_->Start());
    g_system = system_.Get();
  }
  // What the shut-down leaves: the set closed, the configuration written.
  void Stop() {
    if (!system_) return;
    CZELFinace* finace = system_->get_zel_finace();
    if (finace != nullptr && finace->is_finace_open()) (void)finace->close_finace();  // tidying up
    system_->save_cfg();
    g_system = nullptr;
    system_.Release();
  }
  std::string OpenSet() {
    CZELFinace* finace = system_->get_zel_finace();
    return finace->is_finace_open() ? finace->get_cur_finace()->name : "";
  }

  zel_test::ZelSystemTestEnv env_;
  CRefPtr<CZELSystem> system_;
  ui::CUiTestDriver driver_;
};

TEST_F(StartDialogsTest, TheDemoAtTheFirstStartThenItsLoginAtTheNext) {
  Start("run1");
  EXPECT_EQ(system_->GetRunner()->GetState(), 32);
  driver_.ExpectDialog(kDemoForm, [&](ui::CUiDialog&) { ASSERT_TRUE(driver_.Click(kTryDemo)); });
  (void)system_->show_main_gui();  // the windows it opens are what this test watches
  EXPECT_TRUE(fs::is_directory("./acc_data/demo"));
  ASSERT_NE(g_curUser, nullptr);
  EXPECT_EQ(g_curUser->get_ptr_bill_record()->Count(),
            static_cast<int32_t>(system_->get_zel_init_root()->default_entity.vec_demo_br.size()));
  EXPECT_EQ(g_nav_requests, 1);
  Stop();

  Start("run2");
  EXPECT_EQ(system_->GetRunner()->GetState(), 31);
  std::string set, user, password, hint;
  int checked = -1;
  driver_.ExpectDialog(kLoginForm, [&](ui::CUiDialog&) {
    driver_.Flush();
    set = driver_.Text(kLoginSet);
    user = driver_.Text(kLoginUser);
    password = driver_.Text(kLoginPassword);
    hint = static_cast<ui::CUiEdit*>(driver_.Find(kLoginPassword))->GetCueBanner();
    checked = driver_.Check(kLoginRemember);
    ASSERT_TRUE(driver_.Click(kLoginButton));
  });
  (void)system_->show_main_gui();
  EXPECT_EQ(set, "demo");
  EXPECT_EQ(user, "demo");
  EXPECT_EQ(password, "");
  EXPECT_EQ(hint, "已保存");
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(OpenSet(), "demo");
  EXPECT_EQ(g_nav_requests, 2);  // the start chain asks after the login
  ASSERT_EQ(system_->get_zel_finace()->close_finace(), 0);

  // Typing the password logs in as well; a wrong one is refused.
  const struct {
    std::u8string typed;
    int result;
    const char* open;
  } kCases[] = {{u8"qrux", ui::IDOK, "demo"}, {u8"bad", ui::IDCANCEL, ""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.open);
    driver_.ExpectDialog(kLoginForm, [&](ui::CUiDialog&) {
      driver_.Flush();
      if (c.result != ui::IDOK) {
        driver_.ExpectMessageBox(
            "用户名或密码不对，没有登录：请检查用户名和密码（密码区分大小写，请留意大写锁定和输入法），"
            "并确认选择的账务是对的。",
            ui::IDOK);
      }
      ASSERT_TRUE(driver_.TypeText(kLoginPassword, c.typed));
      ASSERT_TRUE(driver_.Click(kLoginButton));
      if (c.result != ui::IDOK) driver_.KeyClick(kLoginUser, ui::VK_ESCAPE);
    });
    std::unique_ptr<CDlgBase> login(NewDialogById(9));
    EXPECT_EQ(login->DoModal(), c.result);
    EXPECT_EQ(OpenSet(), c.open);
    if (!OpenSet().empty()) {
      ASSERT_EQ(system_->get_zel_finace()->close_finace(), 0);
    }
  }
}

}  // namespace
