#pragma once
// The fixture of the user object's tests: a started system with a fresh
// set whose user object waits for a login.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/files/file_sys_util.h"
#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/object/zel_user_ids.h"
#include "biz_fa_src/user/object/zel_user_impl.h"
#include "biz_fa_src/user/object/zel_user_startup.h"
#include "platform/message_box_recorder.h"
#include "tables/master/tb_data_profile.h"

namespace zel_test {

// A started system with set "S" (user "admin", password "pw") created and
// open, whose user object waits for a login.
class UserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZelInitRoot init = zel_test::FixtureInitRoot();
    init.fmt_act_file.format = "%s/%08d_%04d%02d%02d%02d%02d%02d.act";
    init.fmt_act_history.format = "%s/history";
    AdjustStartData(&init);
    ASSERT_TRUE(zel_test::WriteStaticFixture(init));
    ZelSystemHooks hooks = GetZelSystemHooks();
    hooks.make_user = &MakeZelUser;
    hooks.end_user_session = &EndZelUserSession;
    SetZelSystemHooks(hooks);
    system_.Assign(new CZELSystem(env_.root()));
    ASSERT_TRUE(system_->Start());
    finace_ = system_->get_zel_finace();
    ASSERT_EQ(finace_->create_finace("S", "admin", "pw", "张三"), 0);
    user_ = static_cast<CZELUser*>(finace_->get_zel_user());
    ASSERT_NE(user_, nullptr);
    ASSERT_EQ(g_curUser, user_);
    ASSERT_EQ(user_->GetRunner()->GetState(), kUserWaitingForLogin);
  }
  // Lets a derived fixture change the start data before the system starts.
  virtual void AdjustStartData(ZelInitRoot* /*init*/) {}

  void TearDown() override {
    CZELUser::SetDataPool(nullptr);
    // Tidying up only: a test that cares about these answers checks them itself.
    if (user_ != nullptr && user_->is_bill_book_openned()) (void)user_->close_bill_book();
    if (user_ != nullptr && user_->is_login()) (void)user_->log_out();
    if (finace_ != nullptr && finace_->is_finace_open()) (void)finace_->close_finace();
    EXPECT_EQ(g_curUser, nullptr);
  }

  // The set folder's files matching `pattern` ("" for the history folder).
  std::vector<std::string> Files(const std::string& folder, const char* pattern) {
    std::vector<std::string> found;
    CFileSysUtil().EnumFiles(folder.c_str(), pattern, found, false, 0);
    return found;
  }
  static size_t LineCount(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  }
  // Changes the set's only data profile with `change` (before a login).
  template <class Change>
  void ChangeProfile(Change change) {
    CTBDataProfile profiles(env_.root(), nullptr);
    ASSERT_TRUE(profiles.Open("./acc_data/S/data_profile.xml"));
    TB_DataProfile profile = *profiles.FindById(1);
    change(&profile);
    ASSERT_EQ(profiles.Modify(profile), 0);
  }

  ZelSystemTestEnv env_;
  CRefPtr<CZELSystem> system_;
  CZELFinace* finace_ = nullptr;
  CZELUser* user_ = nullptr;
};

// What a login told: its result, the texts of the message boxes it showed
// and the lines of the error log (which echoes them to the standard output).
struct LoginTold {
  int32_t result = 0;
  std::vector<std::string> boxes;
  std::string error_log;
};

// Logs `user` in as "admin" / "pw", answering every box `answer` (0: the
// box's default button), and answers what the login told.
inline LoginTold LogInTelling(CZELUser* user, int answer = 0) {
  LoginTold told;
  const platform::MessageBoxRecorder recorder(answer);
  ::testing::internal::CaptureStdout();
  told.result = user->login(nullptr, "admin", "pw");
  told.error_log = ::testing::internal::GetCapturedStdout();
  told.boxes = recorder.Texts();
  return told;
}

}  // namespace zel_test
