#pragma once
// The fixture of the start dialogs' tests: a started system in a temporary
// program folder whose start data list two demo bills and a tutorial, the
// client's system pointer on it, the user objects the sets open with, the
// recording stand-ins of the system's windows (the navigation requests),
// and the window layer's test driver.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "biz_fa_src/user/object/zel_user_startup.h"
#include "gui/kit/client_system.h"
#include "tools/testing/test_support.h"
#include "ui/testing/ui_test_driver.h"

namespace start_test {

// A demo bill of the demo user on the default account, project and category.
inline BillRecord DemoBill(double money, const char* comment) {
  BillRecord bill{};
  std::snprintf(bill.person, sizeof(bill.person), "%s", "demo");
  std::snprintf(bill.accounting_account, sizeof(bill.accounting_account), "%s", "现金账户");
  std::snprintf(bill.project, sizeof(bill.project), "%s", "日常项目");
  std::snprintf(bill.bill_type, sizeof(bill.bill_type), "%s", "餐饮");
  std::snprintf(bill.comment, sizeof(bill.comment), "%s", comment);
  bill.money = money;
  bill.t_time = 1700000000;
  return bill;
}

inline ZelInitRoot StartInitRoot() {
  ZelInitRoot init = zel_test::FixtureInitRoot();
  init.fmt_act_file.format = "%s/%08d_%04d%02d%02d%02d%02d%02d.act";
  init.fmt_act_history.format = "%s/history";
  init.default_entity.vec_demo_br = {DemoBill(-12.5, "早餐"), DemoBill(-30, "午餐")};
  init.doc_3_minute_tutorial = "./doc/3_minute_tutorial.html";
  return init;
}

// When set, the next set that opens gets a project file that does not load
// (written after the set's files, before its user logs in), so its bill book
// cannot open.
inline bool& DamageNextSetsProjects() {
  static bool damage = false;
  return damage;
}

inline CBizFABase* MakeUserDamagingProjects(CZELFinace* finace) {
  if (DamageNextSetsProjects()) {
    DamageNextSetsProjects() = false;
    zel_test::WriteTextFile(finace->get_file_name_gen()->GetProjectFile(), "<not xml");
  }
  return MakeZelUser(finace);
}

class StartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(zel_test::WriteStaticFixture(StartInitRoot()));
    ZelSystemHooks hooks = GetZelSystemHooks();
    hooks.make_user = &MakeUserDamagingProjects;
    DamageNextSetsProjects() = false;
    hooks.end_user_session = &EndZelUserSession;
    SetZelSystemHooks(hooks);
    StartSystem();
  }
  void TearDown() override { StopSystem(); }

  // A system object started over the program folder, as the client's.
  void StartSystem() {
    system_.Assign(new CZELSystem(env_.root()));
    ASSERT_TRUE(system_->Start());
    g_system = system_.Get();
  }
  // Closes what is open and lets the system object go.
  void StopSystem() {
    CZELFinace* finace = system_ ? system_->get_zel_finace() : nullptr;
    if (finace != nullptr && finace->is_finace_open()) (void)finace->close_finace();  // tidying up
    EXPECT_EQ(g_curUser, nullptr);
    g_system = nullptr;
    system_.Release();
  }

  CZELFinace* finace() { return system_->get_zel_finace(); }
  const ZelSystemCfg* cfg() { return g_sysContext->sys_cfg; }

  // Makes set `set` with its user, closed again.
  void MakeSet(const char* set, const char* login, const char* password, const char* name) {
    ASSERT_EQ(finace()->create_finace(set, login, password, name), 0);
    ASSERT_EQ(finace()->close_finace(), 0);
  }

  // The open set's name, "" when none is open.
  std::string OpenSet() {
    if (!finace()->is_finace_open()) return "";
    return finace()->get_cur_finace()->name;
  }
  // The navigation requests so far.
  static int NavRequests() {
    const auto& seen = zel_test::SystemRecord().windows;
    return static_cast<int>(std::count(seen.begin(), seen.end(), "nav -87"));
  }

  zel_test::ZelSystemTestEnv env_;
  CRefPtr<CZELSystem> system_;
  ui::CUiTestDriver driver_;
};

}  // namespace start_test
