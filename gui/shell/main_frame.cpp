#include "gui/shell/main_frame.h"

#include "biz_fa_src/runtime/system_context.h"
#include "biz_fa_src/system/zel_system.h"
#include "gui/controls/helpers/ctrl_helper.h"
#include "gui/shell/client_hooks.h"
#include "ui/windows/ui_app.h"

namespace {

// The program icon, in the program folder.
constexpr char kProgramIcon[] = "./pic/zel_client.png";

}  // namespace

CMainFrame::CMainFrame(CZELSystem* system, CGuiDataPool* pool) : system_(system), view_(pool) {}

CMainFrame::~CMainFrame() {
  if (GetClientMainFrame() == this) SetClientMainFrame(nullptr);
}

bool CMainFrame::CreateMainFrame() {
  const ZelInitRoot* init_root = system_ != nullptr ? system_->get_zel_init_root() : nullptr;
  const ZelVersion* version = system_ != nullptr ? system_->get_zel_version() : nullptr;
  const int width = init_root != nullptr ? init_root->app_pos.width : kMinWidth;
  const int height = init_root != nullptr ? init_root->app_pos.height : kMinHeight;
  SetMinTrackSize(kMinWidth, kMinHeight);
  const char* caption = version != nullptr ? version->caption.c_str() : "";
  // Boxes without a caption of their own carry the program's.
  ui::CUiApp::SetCaption(caption);
  if (!CreateFrame(caption, width, height)) return false;
  if (!view_.CreateView(this) || !bar_.CreateNavBar(this, CCtrlHelper::NextSerial())) {
    DestroyWindow();
    return false;
  }
  SetClientView(&view_);
  SetFocusChild(&view_);
  CenterWindow();
  if (g_sysContext != nullptr) g_sysContext->main_wnd = reinterpret_cast<intptr_t>(static_cast<ui::CUiFrame*>(this));
  SetClientMainFrame(this);
  SetIconFile(kProgramIcon);  // a missing icon leaves the default one
  return true;
}

bool CMainFrame::CloseNow() {
  close_flag_ = true;
  return PostClose();
}

void CMainFrame::OnClose() {
  if (!close_flag_) {
    // The shut-down chain asks the user and ends the program itself; when it
    // declines, the window simply stays open.
    if (system_ != nullptr) (void)system_->shutdown();
    return;
  }
  DestroyWindow();
  ui::CUiApp::Quit(0);
}

void CMainFrame::OnDestroy() {
  if (GetClientMainFrame() == this) SetClientMainFrame(nullptr);
  if (g_sysContext != nullptr &&
      g_sysContext->main_wnd == reinterpret_cast<intptr_t>(static_cast<ui::CUiFrame*>(this))) {
    g_sysContext->main_wnd = 0;
  }
  CUiFrame::OnDestroy();
}
