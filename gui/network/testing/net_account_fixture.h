#pragma once
// The fixture of the network-account tests: set "S" in a program folder of
// its own, user "admin" logged in as a network user whose routes lead to a
// loopback server, the window side's system object set, and the dialogs of
// the prompts and the progress window catalogued.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/files/file_sys_util.h"
#include "biz_fa_src/testing/net_user_fixture.h"
#include "gui/kit/client_system.h"
#include "gui/network/dlg_pop_net_login.h"
#include "gui/network/dlg_pop_net_register.h"
#include "gui/network/dlg_pop_one_key_sync.h"
#include "ui/testing/ui_test_driver.h"

namespace net_account_test {

// Request types the server answers.
inline constexpr char kRegister[] = "NetUserRegister";
inline constexpr char kCheck[] = "OKSCheck";
inline constexpr char kUpload[] = "OKSUpload";

class NetAccountTest : public zel_test::NetUserTest {
 protected:
  void AdjustStartData(ZelInitRoot* init) override {
    NetUserTest::AdjustStartData(init);
    TB_Company& company = init->default_entity.def_company;
    std::snprintf(company.province, sizeof company.province, "%s", "浙江");
    std::snprintf(company.city, sizeof company.city, "%s", "杭州");
    std::snprintf(company.email, sizeof company.email, "%s", "me@example.org");
    std::snprintf(company.phone, sizeof company.phone, "%s", "0571-1234");
    std::snprintf(company.comment, sizeof company.comment, "%s", "备注");
  }
  void SetUp() override {
    NetUserTest::SetUp();
    if (HasFatalFailure()) return;
    AddDlgPopNetLogin();
    AddDlgPopNetRegister();
    AddDlgPopOneKeySync();
    ASSERT_TRUE(WriteRoutes(server_.Routes({kRegister, kCheck, kUpload})));
    ASSERT_EQ(user_->login("S", "admin", "pw"), 0);
    net_ = static_cast<CZELNetUser*>(user_->get_net_user());
    ASSERT_NE(net_, nullptr);
    g_system = system_.Get();
  }
  void TearDown() override {
    g_system = nullptr;
    NetUserTest::TearDown();
  }

  // The bodies of the requests of `cmd` the server received so far.
  size_t Received(const char* cmd) const { return server_.Received(cmd).size(); }

  CZELNetUser* net_ = nullptr;
  ui::CUiTestDriver driver_;
};

}  // namespace net_account_test
