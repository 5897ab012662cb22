#pragma once
// The client application: starts the system object, makes and shows the
// main frame, opens the login or first-use window through the system
// object (the message loop is RunZelClient's, zel_client_run.h).

#include <memory>

#include "gui/shell/main_frame.h"

class CGuiDataPool;
class CZELSystem;

class CZel_clientApp {
 public:
  // Over the objects ClientGlobals::Init made (not owned).
  CZel_clientApp(CZELSystem* system, CGuiDataPool* pool);
  ~CZel_clientApp();

  // Starts the system object (its whole start chain), makes and shows the
  // main frame and calls show_main_gui; false when the frame cannot be made.
  bool InitInstance();

  CMainFrame* GetMainFrame() const { return frame_.get(); }

 private:
  CZELSystem* system_;
  CGuiDataPool* pool_;
  std::unique_ptr<CMainFrame> frame_;
};
