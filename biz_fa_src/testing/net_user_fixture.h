#pragma once
// The fixture of the network user's tests: a started system whose start
// data name a network-user file and a route file, with set "S" open (user
// "admin"/"pw", a network user), a GUI data pool that records every
// "View_OneKeySync" message, short pauses, and a loopback server.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "biz_fa_src/finace/zel_finace.h"
#include "biz_fa_src/net_user/zel_net_user.h"
#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/net_user_server.h"
#include "biz_fa_src/testing/user_fixture.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/user/object/zel_user_impl.h"

namespace zel_test {

class NetUserTest : public UserTest {
 protected:
  static constexpr char kRouteFile[] = "./static/zel_net_url.xml";

  void AdjustStartData(ZelInitRoot* init) override {
    init->fmt_net_user_cfg.format = "%s/net_user.xml";
    init->sta_net_url.file = kRouteFile;
    init->default_entity.def_data_profile.b_is_net_user = true;
  }
  void SetUp() override {
    Views().clear();
    NetUserPauses pauses;
    pauses.progress_ms = 0;
    pauses.report_retry_ms = 20;
    SetNetUserPauses(pauses);
    UserTest::SetUp();
    if (HasFatalFailure()) return;
    set_dir_ = finace_->get_cur_finace()->dir;
    pool_ = new CGuiDataPool(env_.root(), nullptr);
    pool_->Subscribe(this, &RecordView, MdClassOf<View_OneKeySync>(), "View_OneKeySync", 0, 0);
    CZELUser::SetDataPool(pool_);
  }
  void TearDown() override {
    UserTest::TearDown();
    delete pool_;
    SetNetUserPauses(NetUserPauses());
  }

  // Makes `holder` hold a started network user of set "S" sending to `routes`.
  void StartNetUser(const Vec_ZelUrlCall& routes, CRefPtr<CZELNetUser>* holder) {
    holder->Assign(new CZELNetUser(env_.root(), routes, nullptr, set_dir_));
    ASSERT_TRUE((*holder)->Start());
  }
  // Writes the route file of the start data.
  bool WriteRoutes(const Vec_ZelUrlCall& routes) {
    return CTableDocument(TablesRoot(), "test")
        .Save(kRouteFile, MdClassOf<Vec_ZelUrlCall>(), &routes, kVexoXmlAttributeForm);
  }
  // Waits (at most 60 s of wall time) until `done` holds; its last answer.
  // The bound is a deadline, not a count of tries: each try may itself take
  // long on a loaded machine, and a count then stretches or cuts the wait.
  template <class Condition>
  static bool WaitFor(Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
  }

  // The progress messages published so far, as "<b_destroy_wnd>:<msg_a>".
  static std::vector<std::string>& Views() {
    static std::vector<std::string> views;
    return views;
  }
  static void RecordView(GuiDataListener* /*listener*/, const MdClassDef* /*type*/, void* data) {
    const auto* view = static_cast<const View_OneKeySync*>(data);
    Views().push_back(std::string(view->b_destroy_wnd ? "1:" : "0:") + view->msg_a + view->msg_b);
  }

  std::string set_dir_;
  CGuiDataPool* pool_ = nullptr;
  NetUserServer server_;
};

}  // namespace zel_test
