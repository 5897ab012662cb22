// The one-key-sync progress window on a pool of its own: the looping bar,
// progress messages published from another thread, closing by a message,
// and the keys that leave it open.

#include "gui/network/dlg_pop_one_key_sync.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "ui/controls/ui_progress.h"
#include "ui/testing/ui_form_lint.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_keys.h"

namespace {

constexpr int kProgress = 1278;
// The numbers run against the layout: the upper line is 1280, the lower one 1279.
constexpr int kUpper = 1280;
constexpr int kLower = 1279;

// Keeps the two lines as they were when the window went.
class CProbeSync : public CDlgPopOneKeySync {
 public:
  CProbeSync() : CDlgPopOneKeySync(nullptr) {}
  std::string upper_at_end, lower_at_end;
  int oks = 0, cancels = 0;

 protected:
  // Counted before the base handler, which does nothing. Without the counts, a key that never
  // arrived would look the same as one the window ignored.
  void OnOK() override {
    ++oks;
    CDlgPopOneKeySync::OnOK();
  }
  void OnCancel() override {
    ++cancels;
    CDlgPopOneKeySync::OnCancel();
  }
  void OnDestroy() override {
    // The lines must be read before the base OnDestroy, while the controls still exist; once the
    // test regains control the window is gone.
    upper_at_end = GetDlgItem(kUpper)->GetWindowText();
    lower_at_end = GetDlgItem(kLower)->GetWindowText();
    CDlgPopOneKeySync::OnDestroy();
  }
};

class DlgPopOneKeySyncTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddDlgPopOneKeySync();
    // The pool has to be in place before Create, because the window subscribes to it while being
    // created. CZELUser holds the pool statically, so TearDown takes it out again before pool_ is
    // destroyed.
    CZELUser::SetDataPool(&pool_);
    ASSERT_TRUE(dialog_.Create(nullptr));
    driver_.SetTarget(&dialog_);
  }
  void TearDown() override { CZELUser::SetDataPool(nullptr); }

  // Publishes a progress message from another thread, as the sync does.
  void PublishFromWorker(bool destroy, const char* a, const char* b) {
    std::thread worker([&] {
      const int32_t batch = pool_.BeginUpdate();
      auto* view = static_cast<View_OneKeySync*>(
          pool_.ModifyData(batch, MdClassOf<View_OneKeySync>(), "View_OneKeySync", nullptr));
      view->b_destroy_wnd = destroy;
      view->msg_a = a;
      view->msg_b = b;
      pool_.EndUpdate(batch);
    });
    // After the join the listener has run on the worker and queued its work, but the window shows
    // nothing until the test flushes the user-interface thread.
    worker.join();
  }
  int Position() { return static_cast<ui::CUiProgress*>(dialog_.GetDlgItem(kProgress))->GetPos(); }
  void* Listening() {
    return pool_.GetSubscribedData(static_cast<IViewChangeSink*>(&dialog_), MdClassOf<View_OneKeySync>(),
                                   "View_OneKeySync");
  }

  // Declared before dialog_ and therefore destroyed after it, so the pool outlives its listener.
  CGuiDataPool pool_{nullptr, nullptr};
  ui::CUiTestDriver driver_;
  CProbeSync dialog_;
};

// The first tick shows 0 and the tenth 9; the eleventh wraps to 0 again.
TEST_F(DlgPopOneKeySyncTest, TimerTicksLoopTheBar) {
  std::vector<int> positions;
  for (int i = 0; i < 11; ++i) {
    ASSERT_TRUE(driver_.FireTimer(dialog_, CDlgPopOneKeySync::kLoopTimer));
    positions.push_back(Position());
  }
  EXPECT_EQ(positions, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
}

TEST_F(DlgPopOneKeySyncTest, AMessageFromAWorkerShowsOnceTheWindowThreadRanIt) {
  ASSERT_NE(Listening(), nullptr);
  PublishFromWorker(false, "执行一键同步检查....", "第二行");
  // The publishing is over, yet the line is still empty: the worker only queued the text, and
  // Flush is what puts it on the window.
  EXPECT_EQ(driver_.Text(kUpper), "");
  ASSERT_TRUE(driver_.Flush());
  EXPECT_EQ(driver_.Text(kUpper), "执行一键同步检查....");
  EXPECT_EQ(driver_.Text(kLower), "第二行");
  EXPECT_TRUE(dialog_.IsWindow());
}

TEST_F(DlgPopOneKeySyncTest, ADestroyMessageClosesAfterSettingTheLines) {
  PublishFromWorker(true, "同步上传完成", "");
  ASSERT_TRUE(driver_.Flush());
  EXPECT_FALSE(dialog_.IsWindow());
  EXPECT_EQ(dialog_.upper_at_end, "同步上传完成");
  EXPECT_EQ(dialog_.lower_at_end, "");
  // Closing ends the subscription, and the record leaves the pool with its last listener.
  EXPECT_EQ(Listening(), nullptr);
  EXPECT_FALSE(pool_.HasData(MdClassOf<View_OneKeySync>(), "View_OneKeySync"));
  PublishFromWorker(false, "later", "");  // reaches nobody
  EXPECT_TRUE(driver_.Flush());
}

TEST_F(DlgPopOneKeySyncTest, EnterAndEscapeLeaveItOpen) {
  for (int vk : {ui::VK_RETURN, ui::VK_ESCAPE}) {
    EXPECT_TRUE(driver_.KeyClick(kProgress, vk));
    ASSERT_TRUE(driver_.Flush());
    EXPECT_TRUE(dialog_.IsWindow());
    EXPECT_TRUE(dialog_.IsWindowVisible());
  }
  // The loop sends Enter once and Esc once, so each handler has run exactly once.
  EXPECT_EQ(dialog_.oks, 1);  // the keys reached the window
  EXPECT_EQ(dialog_.cancels, 1);
}

TEST_F(DlgPopOneKeySyncTest, TheFormPassesTheLint) {
  EXPECT_EQ(ui::UiFormLint::Check(184), std::vector<std::string>{});
}

}  // namespace
