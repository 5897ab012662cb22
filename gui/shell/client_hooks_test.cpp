// The client's hooks: the end of the process, the main window hidden at
// shut-down, the live-update window and the navigation requests of the
// system object.

#include "gui/shell/client_hooks.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "biz_fa_src/pool/gui_data_pool.h"
#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "gui/kit/client_system.h"
#include "gui/kit/dlg_base.h"
#include "gui/kit/tree_item_key_map.h"
#include "gui/nav/dlg_nav_accounting.h"
#include "gui/shell/client_globals.h"
#include "host/api/log_factory.h"
#include "host/api/log_vexo.h"
#include "host/testing/test_root.h"
#include "md/accounting_gui.h"
#include "tables/xml_table/table_write_behind.h"
#include "tools/testing/test_support.h"
#include "ui/layout/ui_frame.h"
#include "ui/testing/ui_test_driver.h"
#include "ui/windows/ui_internal.h"

namespace {

// Regression: the end of the process waited for no table file written
// behind its owner's back, so the last change of the accounts was kept only
// when the caller had waited first.
TEST(EndClientProcess, WaitsForTheTableFilesWrittenBehind) {
  zel_test::TempDir dir;
  const std::string path = dir / "accounting_account.xml";
  const std::string bytes(32 << 20, 'x');  // long enough to be still in writing
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto* writer = new CTableWriteBehind();  // never destroyed: the process ends first
    writer->Post(path, bytes);
    EndClientProcess(7);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_TRUE(zel_test::ReadTextFile(path) == bytes) << "the posted bytes were not written";
}

// Regression: the client ended through _Exit, which closed no log: the
// error log kept its writer's zero room after its last line.
TEST(EndClientProcess, ClosesTheLogsSoEachEndsAtItsLastLine) {
  zel_test::TempDir dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(2);  // the log folder is "./log"
    CHalcorRoot* root = zel_test::TestRoot();
    CLogVexo* log = root != nullptr ? root->GetLogFactory()->GetErrorLog() : nullptr;
    if (log == nullptr || !log->WriteLine("last error")) _exit(3);
    EndClientProcess(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string error = zel_test::ReadTextFile(dir / "log/error.log");
  EXPECT_TRUE(error.ends_with("\t\tlast error\r\n")) << error.size() << " bytes";
  EXPECT_EQ(error.find('\0'), std::string::npos);
}

CZELSystemWindows& ClientWindows() {
  CZELSystemWindows* windows = GetZelSystemHooks().windows;
  EXPECT_NE(windows, nullptr);
  return *windows;
}

// Runs `call` on a thread of its own while this (the user-interface) thread
// turns its loop, as when the business layer asks from a worker.
bool CallFromWorker(void (CZELSystemWindows::*call)(), ui::CUiTestDriver& driver) {
  std::atomic<bool> done{false};
  CZELSystemWindows* windows = &ClientWindows();
  std::thread worker([&] {
    (windows->*call)();
    done = true;
  });
  const bool finished = driver.RunUntil([&] { return done.load(); });
  worker.join();
  return finished;
}

TEST(ClientHooks, HideMainWindowHidesTheRegisteredFrameFromAnyThread) {
  ASSERT_TRUE(ClientGlobals::Init());
  ui::CUiTestDriver driver;
  ClientWindows().HideMainWindow();  // no frame yet: nothing to hide
  ui::CUiFrame frame;
  ASSERT_TRUE(frame.CreateFrame("", 600, 450));
  SetClientMainFrame(&frame);
  for (bool from_worker : {false, true}) {
    SCOPED_TRACE(from_worker);
    frame.ShowWindow(ui::SW_SHOW);
    ASSERT_TRUE(frame.IsWindowVisible());
    if (from_worker)
      ASSERT_TRUE(CallFromWorker(&CZELSystemWindows::HideMainWindow, driver));
    else
      ClientWindows().HideMainWindow();
    EXPECT_FALSE(frame.IsWindowVisible());
    EXPECT_TRUE(frame.IsWindow());  // hidden, not closed: the shut-down goes on
  }
  SetClientMainFrame(nullptr);
}

// The shown live-update windows (dialog 8) of the process.
std::vector<CDlgBase*> ShownLiveUpdateWindows() {
  std::vector<CDlgBase*> shown;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = dynamic_cast<CDlgBase*>(ui::UiWindowImpl::FromWidget(widget));
    if (dialog != nullptr && dialog->GetDlgId() == 8 && dialog->IsWindowVisible()) shown.push_back(dialog);
  }
  return shown;
}

TEST(ClientHooks, ShowLiveUpdateWindowMakesItOnceCentredAndShowsItAgainAfterItsClose) {
  ASSERT_TRUE(ClientGlobals::Init());
  ui::CUiTestDriver driver;
  ClientWindows().ShowLiveUpdateWindow();
  std::vector<CDlgBase*> shown = ShownLiveUpdateWindows();
  ASSERT_EQ(shown.size(), 1u);
  CDlgBase* window = shown[0];
  EXPECT_EQ(window->GetFormId(), 168);
  EXPECT_EQ(window->GetParent(), nullptr);
  const ui::UiRect area = ui::CUiFrame::AvailableScreenArea();
  const ui::UiRect rect = window->GetWindowRect();
  EXPECT_NEAR(rect.left + rect.Width() / 2, area.left + area.Width() / 2, 1);
  EXPECT_NEAR(rect.top + rect.Height() / 2, area.top + area.Height() / 2, 1);

  // Cancel closes it; the next request shows the same window, not a second.
  driver.SetTarget(window);
  ASSERT_TRUE(driver.Click(ui::IDCANCEL));
  EXPECT_TRUE(ShownLiveUpdateWindows().empty());
  ASSERT_TRUE(CallFromWorker(&CZELSystemWindows::ShowLiveUpdateWindow, driver));
  EXPECT_EQ(ShownLiveUpdateWindows(), std::vector<CDlgBase*>{window});
}

// The captions of the navigation group's tabs and, after "|", its shown tab.
std::string NavTabs() {
  auto* groups = static_cast<VEC_PanelGroup*>(g_pGuiDataPool->GetData(MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup"));
  if (groups == nullptr) return "";
  for (const PanelGroup& group : groups->vec_pane_group) {
    if (std::string(group.name) != "nav_accounting") continue;
    std::string text, hot;
    for (const PanelTab& tab : group.vec_tab) {
      text += std::string(tab.caption) + ",";
      if (std::string(tab.name) == group.hot_tab) hot = tab.caption;
    }
    return text + "|" + hot;
  }
  return "";
}

int g_view_calls = 0;
void CountViewCalls(GuiDataListener*, const MdClassDef*, void*) { ++g_view_calls; }

TEST(ClientHooks, ANavigationRequestOfTheSystemOpensItsPageInTheNavigationPanel) {
  ASSERT_TRUE(ClientGlobals::Init());
  ui::CUiTestDriver driver;
  ClientWindows().PostNavAction(-87, 0);  // no panel yet: dropped
  ASSERT_TRUE(driver.Flush());
  EXPECT_EQ(NavTabs(), "");

  // The main window's view listens to the page groups; it is told of each
  // page the panel opens.
  int view = 0;
  g_view_calls = 0;
  g_pGuiDataPool->Subscribe(&view, CountViewCalls, MdClassOf<VEC_PanelGroup>(), "VEC_PanelGroup", 0, 0);
  ui::CUiFrame frame;
  ASSERT_TRUE(frame.CreateFrame("", 400, 600));
  CDlgNavAccounting panel(&frame);
  ASSERT_TRUE(panel.Create(&frame));
  // The panel opens only what its tree holds: the two function entries, as
  // the tree's refill after a login keys them.
  ASSERT_TRUE(g_NavAccountingTreeKeys->Insert(1, -87, 0));
  ASSERT_TRUE(g_NavAccountingTreeKeys->Insert(2, -86, 0));
  ClientWindows().PostNavAction(-87, 0);
  EXPECT_EQ(driver.TimerInterval(panel, 0), 0);  // the request reached the panel
  ASSERT_TRUE(driver.Flush());
  ClientWindows().PostNavAction(-86, 0);
  ASSERT_TRUE(driver.Flush());
  EXPECT_EQ(NavTabs(), "功能导航,账户管理,|账户管理");
  EXPECT_EQ(g_view_calls, 2);
  g_pGuiDataPool->UnsubscribeAll(&view);
  panel.DestroyWindow();
  frame.DestroyWindow();
}

}  // namespace
