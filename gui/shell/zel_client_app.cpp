#include "gui/shell/zel_client_app.h"

#include "biz_fa_src/system/zel_system.h"

CZel_clientApp::CZel_clientApp(CZELSystem* system, CGuiDataPool* pool) : system_(system), pool_(pool) {}

CZel_clientApp::~CZel_clientApp() = default;

bool CZel_clientApp::InitInstance() {
  system_->Start();  // its result is not examined: a failed start ends in the shut-down chain
  frame_ = std::make_unique<CMainFrame>(system_, pool_);
  if (!frame_->CreateMainFrame()) return false;
  frame_->ShowWindow(ui::SW_SHOW);
  frame_->GetView().SetFocus();
  // The start chain shows the login, the demo prompt or the error itself.
  (void)system_->show_main_gui();
  return true;
}
