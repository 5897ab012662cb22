#include "gui/shell/client_hooks.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "biz_fa_src/runtime/zel_system_hooks.h"
#include "biz_fa_src/system/zel_system.h"
#include "biz_fa_src/updater/zel_updater.h"
#include "biz_fa_src/updater/zel_updater_hooks.h"
#include "biz_fa_src/user/object/zel_user.h"
#include "biz_fa_src/user/object/zel_user_startup.h"
#include "gui/controls/lists/data_list_ctrl.h"
#include "gui/kit/dialog_factory.h"
#include "gui/update/update_prompt.h"
#include "host/api/halcor_root.h"
#include "host/api/metadata_manager.h"
#include "md/biz_fa_frame.h"
#include "md/debug_rpt.h"
#include "render/drawing/gdiplus_session.h"
#include "tables/xml_table/table_write_behind.h"
#include "ui/layout/ui_frame.h"
#include "ui/windows/ui_app.h"

namespace {

NavActionFn g_nav_action = nullptr;

// The live-update window: made (modeless, centred) on the first request,
// then shown again; its OK and Cancel only hide it.
CDlgBase* g_live_update = nullptr;

// The windows the system object opens.
class CClientWindows final : public CZELSystemWindows {
 public:
  bool RunLoginWindow() override { return RunModal(9) == ui::IDOK; }
  void RunDemoWindow() override { RunModal(62); }
  void PostNavAction(int32_t code, int32_t argument) override {
    if (g_nav_action != nullptr) g_nav_action(code, argument);
  }
  void HideMainWindow() override {
    ui::RunOnUiThread([] {
      if (GetClientMainFrame() != nullptr) GetClientMainFrame()->ShowWindow(ui::SW_HIDE);
    });
  }
  void ShowLiveUpdateWindow() override {
    ui::RunOnUiThread([] {
      if (g_live_update == nullptr) {
        g_live_update = NewDialogById(8);
        g_live_update->Create(nullptr);
        g_live_update->CenterWindow();
      }
      g_live_update->ShowWindow(ui::SW_SHOW);
    });
  }

 private:
  static int RunModal(int dlg_id) {
    std::unique_ptr<CDlgBase> dialog(NewDialogById(dlg_id));
    return dialog->DoModal();
  }
};

// The render scripts' picture session is the client's drawing session.
class CClientDrawingSession : public CZELDrawingSession {
 public:
  bool Startup() override { return session_.Startup(); }

 private:
  CGdiplusSession session_;
};

void EndProcessHook(int code) { EndClientProcess(code); }

const char* ListStateKey(const CDataListCtrl* list) { return list != nullptr ? list->GetStateKey() : ""; }

// Another thread may ask: the request reaches the frame's close handler on
// the user-interface thread, when the frame asked for is still there.
void CloseMainWindow(intptr_t main_wnd) {
  ui::PostToUiThread([main_wnd] {
    if (GetClientMainFrame() != nullptr && reinterpret_cast<intptr_t>(GetClientMainFrame()) == main_wnd)
      GetClientMainFrame()->PostClose();
  });
}

}  // namespace

void RegisterClientPackages() {
  CHalcorRoot* root = g_sysContext != nullptr ? g_sysContext->root : nullptr;
  CMetaDataManager* manager = root != nullptr ? root->GetMetaDataManager() : nullptr;
  if (manager == nullptr) return;
  for (const MdPackageDef* package : {&md_package_biz_fa_frame, &md_package_debug_rpt}) {
    if (manager->FindPackage(package->name) == nullptr) manager->RegisterPackage(package);
  }
}

void RegisterClientHooks(CGuiDataPool* pool) {
  static CClientWindows windows;
  ZelSystemHooks hooks;
  hooks.windows = &windows;
  static CClientDrawingSession drawing;
  hooks.drawing = &drawing;
  hooks.make_updater = MakeZelUpdater;
  hooks.end_process = EndProcessHook;
  SetZelSystemHooks(hooks);
  RegisterZelUserAtStartup(pool);
  CZELUser::SetListStateKeyFn(ListStateKey);

  ZelUpdaterHooks updater_hooks;
  updater_hooks.ask_new_version = AskNewVersion;
  updater_hooks.close_main_window = CloseMainWindow;
  SetZelUpdaterHooks(updater_hooks);
}

void SetNavActionFunction(NavActionFn fn) { g_nav_action = fn; }

void EndClientProcess(int code) {
  // quick_exit runs no exit handlers and destroys no static object: a
  // table file still being written behind its owner's back is waited for
  // here, whoever ends the process, and the logs close through the
  // handlers they registered for it (each ends at its last line).
  CTableWriteBehind::WaitForAll();
  std::fflush(nullptr);
  std::quick_exit(code);
}
