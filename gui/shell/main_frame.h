#pragma once
// The client's top-level window: the client view (id 59648) beside the
// navigation bar docked on the left, no menu, toolbar or status bar, sized
// from the start data's app_pos (at least 600 x 450, at most the screen's
// available area), centred, titled with the version's caption.
//
// Close protocol: a close request (the close box, CloseNow, the updater's
// request from another thread) reaches OnClose on the user-interface
// thread. With the close flag false it starts the system object's shut-down
// chain, which ends the process, and the frame stays; CloseNow sets the
// flag, and the next request destroys the frame and ends the message loop.

#include "gui/shell/child_view.h"
#include "gui/shell/nav_dock_bar.h"
#include "ui/layout/ui_frame.h"

class CGuiDataPool;
class CZELSystem;

class CMainFrame : public ui::CUiFrame {
 public:
  static constexpr int kMinWidth = 600;
  static constexpr int kMinHeight = 450;

  // Over `system` and `pool` (not owned; both must outlive the frame).
  CMainFrame(CZELSystem* system, CGuiDataPool* pool);
  ~CMainFrame() override;

  // Makes the hidden frame with its view and bar, centred, and publishes it
  // as the main window; false when a window fails.
  bool CreateMainFrame();
  // Sets the close flag and queues a close request; false when the frame
  // is gone.
  bool CloseNow();

  CChildView& GetView() { return view_; }
  CNavDockBar& GetNavBar() { return bar_; }

 protected:
  void OnClose() override;
  void OnDestroy() override;

 private:
  CZELSystem* system_;
  CChildView view_;
  bool close_flag_ = false;
  CNavDockBar bar_;
};
