// The main frame over a started system object in a test program folder:
// size, layout, the view's start page and pool batches, the close protocol.

#include "gui/shell/main_frame.h"

#include <gtest/gtest.h>

#include <thread>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/testing/zel_system_fixture.h"
#include "biz_fa_src/updater/zel_updater_hooks.h"
#include "gui/data/gui_data_dispatcher.h"
#include "gui/shell/client_hooks.h"
#include "gui/shell/zel_client_app.h"
#include "md/accounting_gui.h"
#include "ui/testing/ui_test_driver.h"

namespace {

using zel_test::SystemRecord;

// The two objects point at each other. Member order builds the pool first, with the address of a
// dispatcher not yet constructed, so nothing may be called through that pointer until both
// constructors have run.
struct PoolAndDispatcher {
  PoolAndDispatcher(CHalcorRoot* root, CZELSystem* system) : pool(root, &dispatcher), dispatcher(&pool, system) {}
  CGuiDataPool pool;
  CGuiDataDispatcher dispatcher;
};

// Writes the start data with app_pos `cx` x `cy`, the caption "T" and one
// known set, so that show_main_gui opens the login window.
void WriteProgramFolder(int cx, int cy) {
  ZelInitRoot root = zel_test::FixtureInitRoot();
  root.app_pos.width = cx;
  root.app_pos.height = cy;
  ASSERT_TRUE(zel_test::WriteStaticFixture(root));
  CTableDocument document(zel_test::TablesRoot(), "test");
  ZelVersion version;
  version.ver_num = "1.0.0";
  version.caption = "T";
  ASSERT_TRUE(document.Save(root.sta_version.file.c_str(), MdClassOf<ZelVersion>(), &version, kVexoXmlAttributeForm));
  ZelSystemCfg cfg;
  FinaceFile set;
  std::snprintf(set.name, sizeof(set.name), "%s", "S");
  std::snprintf(set.dir, sizeof(set.dir), "%s", "./acc_data/S");
  cfg.vec_finace.push_back(set);
  CFileSysUtil().CreateDirectoryChain(set.dir);
  // The folder must exist before the configuration is saved into it.
  CFileSysUtil().CreateDirectoryChain("./system");
  ASSERT_TRUE(document.Save("./system/zel_sys_cfg.xml", MdClassOf<ZelSystemCfg>(), &cfg, kVexoXmlAttributeForm));
}

// Counts the listener calls of "VEC_PanelGroup".
int g_panel_calls = 0;
// Ignores its arguments and only counts. The counter is global and outlives a test, so a test sets
// it to 0 before measuring.
void CountPanelCalls(GuiDataListener*, const MdClassDef*, void*) { ++g_panel_calls; }

// Starts the whole client once per test. The parameter is a size written as a rectangle: right is
// the app_pos width and bottom its height.
class MainFrameTest : public testing::TestWithParam<ui::UiRect> {
 protected:
  void SetUp() override {
    const ui::UiRect app_pos = GetParam();
    WriteProgramFolder(app_pos.right, app_pos.bottom);
    system_ = new CZELSystem(env_.root());
    system_->AddRef();
    pools_ = std::make_unique<PoolAndDispatcher>(env_.root(), system_);
    RegisterClientHooks(&pools_->pool);
    // The shut-down chain only records the end of the process.
    ZelSystemHooks hooks = GetZelSystemHooks();
    // The other hooks keep their current values. Because this one returns instead of ending the
    // process, a test can still inspect the frame after a shut-down; adding to exits also exposes
    // a second, unwanted one.
    hooks.end_process = [](int code) {
      SystemRecord().exits += 1;
      SystemRecord().exit_code = code;
    };
    SetZelSystemHooks(hooks);
    app_ = std::make_unique<CZel_clientApp>(system_, &pools_->pool);
    // Registered before InitInstance so that the handler is ready whenever the login dialog opens;
    // cancelling it lets the start go on without a user.
    driver_.ExpectDialog(132, [](ui::CUiDialog& login) { login.EndDialog(ui::IDCANCEL); });
    ASSERT_TRUE(app_->InitInstance());
    frame_ = app_->GetMainFrame();
    driver_.SetTarget(frame_);
    driver_.Flush();
  }

  // Takes things down in the reverse order of SetUp: the app with its frame uses the pool and the
  // system, and the pool's dispatcher uses the system, so the reference taken in SetUp is released
  // last. Default updater hooks keep this test's ones from reaching the next.
  void TearDown() override {
    app_.reset();
    pools_.reset();
    system_->Release();
    SetZelUpdaterHooks(ZelUpdaterHooks());
  }

  zel_test::ZelSystemTestEnv env_;
  ui::CUiTestDriver driver_;
  CZELSystem* system_ = nullptr;
  std::unique_ptr<PoolAndDispatcher> pools_;
  std::unique_ptr<CZel_clientApp> app_;
  CMainFrame* frame_ = nullptr;
};

TEST_P(MainFrameTest, OpensTitledSizedAndCentredWithBarAndView) {
  const ui::UiRect area = ui::CUiFrame::AvailableScreenArea();
  // The expected size is the requested one held between the minimum and the screen: 100 x 100
  // becomes 600 x 450, and 5000 becomes the area's width or height if that is smaller. std::clamp
  // needs a screen area of at least 600 x 450.
  const int want_cx = std::clamp<int>(GetParam().right, 600, area.Width());
  const int want_cy = std::clamp<int>(GetParam().bottom, 450, area.Height());
  EXPECT_EQ(frame_->GetWindowText(), "T");
  EXPECT_TRUE(frame_->IsWindowVisible());
  const ui::UiRect client = frame_->GetClientRect();
  EXPECT_EQ(client.Width(), want_cx);
  EXPECT_EQ(client.Height(), want_cy);
  // Centred by the frame widget (the offscreen screen draws no decoration).
  const ui::UiPoint origin = frame_->ClientToScreen(ui::UiPoint{0, 0});
  // Half of the spare space goes on each side: in an area 1000 wide starting at 0, a frame 900
  // wide begins at 50.
  EXPECT_EQ(origin.x, area.left + (area.Width() - want_cx) / 2);
  EXPECT_EQ(origin.y, area.top + (area.Height() - want_cy) / 2);
  // No toolbar (59392) or status bar (59393) is made.
  EXPECT_EQ(frame_->GetDlgItem(59392), nullptr);
  EXPECT_EQ(frame_->GetDlgItem(59393), nullptr);

  CNavDockBar& bar = frame_->GetNavBar();
  EXPECT_EQ(bar.GetWindowText(), "DockPageBar");
  // The id comes from a running serial, so only its lower bound is checked.
  EXPECT_GE(bar.GetDlgCtrlID(), 65421459);
  EXPECT_EQ(bar.GetDockedSide(), ui::CBRS_ALIGN_LEFT);
  EXPECT_EQ(bar.GetDockingSides(), ui::CBRS_ALIGN_ANY);
  // Docked on the left, the bar keeps its width of 230 but stretches from its default height of
  // 260 to the frame's full height.
  EXPECT_EQ(driver_.Rect(bar.GetDlgCtrlID()), (ui::UiRect{0, 0, 230, want_cy}));
  ASSERT_NE(bar.GetPanel(), nullptr);
  EXPECT_EQ(bar.GetPanel()->GetDlgId(), 53);
  EXPECT_EQ(bar.GetPanel()->GetFormId(), 515);
  EXPECT_EQ(bar.GetPanel()->GetClientRect(), (ui::UiRect{0, 0, 230, want_cy}));
  // The view gets what the bar leaves: in a frame 900 wide it runs from 230 to 900.
  EXPECT_EQ(driver_.Rect(CChildView::kViewId), (ui::UiRect{230, 0, want_cx, want_cy}));
}

TEST_P(MainFrameTest, FollowsResizesAndNeverShrinksBelowTheMinimum) {
  const ui::UiRect outer = frame_->GetWindowRect();
  // Asks for 100 x 100, below the minimum in both directions, whatever size the frame started
  // with.
  frame_->MoveWindow(ui::UiRect{outer.left, outer.top, outer.left + 100, outer.top + 100});
  driver_.Flush();
  EXPECT_EQ(frame_->GetClientRect().Width(), 600);
  EXPECT_EQ(frame_->GetClientRect().Height(), 450);
  frame_->MoveWindow(ui::UiRect{0, 0, 1000, 760});
  driver_.Flush();
  EXPECT_EQ(frame_->GetNavBar().GetPanel()->GetClientRect(), (ui::UiRect{0, 0, 230, 760}));
  CChildView& view = frame_->GetView();
  EXPECT_EQ(driver_.Rect(CChildView::kViewId), (ui::UiRect{230, 0, 1000, 760}));
  ASSERT_NE(view.GetFacePage(), nullptr);
  EXPECT_EQ(view.GetFacePage()->GetDlgId(), 56);
  EXPECT_EQ(view.GetFacePage()->GetFormId(), 518);
  EXPECT_TRUE(view.GetFacePage()->IsWindowVisible());
  // In the page's own coordinates the width is 1000 - 230 = 770, while the view's rectangle above
  // is measured in the frame.
  EXPECT_EQ(view.GetFacePage()->GetClientRect(), (ui::UiRect{0, 0, 770, 760}));
}

// One ordinary size, one below the minimum both ways and one meant to exceed the screen, so that
// each branch of the clamp is used.
INSTANTIATE_TEST_SUITE_P(AppPos, MainFrameTest,
                         testing::Values(ui::UiRect{0, 0, 900, 700}, ui::UiRect{0, 0, 100, 100},
                                         ui::UiRect{0, 0, 5000, 5000}));

using MainFrameRunTest = MainFrameTest;

TEST_P(MainFrameRunTest, TheViewShowsItsBackgroundAndBatchesEachResize) {
  CChildView& view = frame_->GetView();
  EXPECT_EQ(driver_.Cursor(CChildView::kViewId), ui::IDC_ARROW);
  // The start page fills the view, so it must be hidden before the view's own background can be
  // grabbed.
  view.ShowFacePage(false);
  EXPECT_FALSE(view.GetFacePage()->IsWindowVisible());
  driver_.Flush();
  const QImage image = ui::CUiTestDriver::Grab(view);
  EXPECT_EQ(image.pixel(5, 5), qRgb(195, 218, 249));
  EXPECT_EQ(image.pixel(image.width() - 3, image.height() - 3), qRgb(195, 218, 249));

  // Only the address of this variable matters: it identifies the subscriber to Subscribe and
  // UnsubscribeAll.
  int listener = 0;
  pools_->pool.Subscribe(&listener, CountPanelCalls, MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup", 0, 0);
  // Reset after subscribing, so that a call made by the subscription itself would not count.
  g_panel_calls = 0;
  frame_->MoveWindow(ui::UiRect{0, 0, 1000, 760});
  driver_.Flush();
  EXPECT_EQ(g_panel_calls, 1);
  // Differs from the previous size, so the frame really resizes again; the count must rise by
  // exactly one.
  frame_->MoveWindow(ui::UiRect{0, 0, 1100, 780});
  driver_.Flush();
  EXPECT_EQ(g_panel_calls, 2);
  // Hidden, the start page stays hidden across resizes.
  EXPECT_FALSE(view.GetFacePage()->IsWindowVisible());
  // The key is a local variable and the pool lives until TearDown, so the subscription has to end
  // here.
  pools_->pool.UnsubscribeAll(&listener);
}

TEST_P(MainFrameRunTest, TheDefaultListenerHidesTheStartPageOnceAGroupExists) {
  CChildView& view = frame_->GetView();
  EXPECT_TRUE(view.IsFacePageShown());
  // The record is changed inside a batch, and the page is checked only after EndUpdate and a
  // Flush.
  const int32_t batch = pools_->pool.BeginUpdate();
  auto* groups = static_cast<VEC_PanelGroup*>(
      pools_->pool.ModifyData(batch, MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup", nullptr));
  groups->vec_pane_group.emplace_back();
  pools_->pool.EndUpdate(batch);
  driver_.Flush();
  EXPECT_FALSE(view.IsFacePageShown());
  EXPECT_FALSE(view.GetFacePage()->IsWindowVisible());
}

TEST_P(MainFrameRunTest, TheCloseBoxStartsTheShutDownAndTheFrameStays) {
  EXPECT_EQ(SystemRecord().exits, 0);
  // The close flag is still false, so OnClose calls the system's shutdown, which ends in the
  // recording hook, and the window is kept.
  frame_->PostClose();
  driver_.Flush();
  EXPECT_EQ(SystemRecord().exits, 1);
  EXPECT_TRUE(frame_->IsWindow());
  // After CloseNow the next close destroys the frame and ends the program's
  // loop with 0. The loop runs here as in the program: a quit handled outside
  // it ended every modal dialog the later tests of this process opened.
  EXPECT_TRUE(frame_->CloseNow());
  EXPECT_EQ(driver_.RunAppLoop(), 0);
  EXPECT_FALSE(frame_->IsWindow());
  // Still 1: with the flag set, OnClose destroys the frame and quits the loop without calling
  // shutdown again.
  EXPECT_EQ(SystemRecord().exits, 1);
}

TEST_P(MainFrameRunTest, TheUpdaterClosesTheFrameFromAnotherThread) {
  ASSERT_NE(g_sysContext, nullptr);
  // Read on this thread and passed to the worker by value; CreateMainFrame published it as the
  // frame's handle.
  const intptr_t main_wnd = g_sysContext->main_wnd;
  ASSERT_NE(main_wnd, 0);
  ASSERT_NE(GetZelUpdaterHooks().close_main_window, nullptr);
  std::thread worker([main_wnd] { GetZelUpdaterHooks().close_main_window(main_wnd); });
  // Joining before the Flush means the request has been made when the queue is handled. The hook
  // must not wait for this thread, or the join would never return.
  worker.join();
  driver_.Flush();
  // The updater's request leaves the close flag false, so it takes the same path as the close box.
  EXPECT_EQ(SystemRecord().exits, 1);
  EXPECT_TRUE(frame_->IsWindow());
}

// One size is enough, as these tests do not depend on the starting size.
INSTANTIATE_TEST_SUITE_P(Default, MainFrameRunTest, testing::Values(ui::UiRect{0, 0, 900, 700}));

}  // namespace
