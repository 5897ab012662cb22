#pragma once
// A top-level frame window: title, icon, size with a minimum, centring, a
// client view and docking bars laid out inside it, and a close request that
// the frame may refuse.
//
// States: built -> live (CreateFrame) -> destroyed (OnClose's default, or
// DestroyWindow). Every close request (the close box, PostClose from any
// thread) reaches OnClose on the user-interface thread.

#include <vector>

#include "ui/windows/ui_window.h"

namespace ui {

class CUiDockBar;

class CUiFrame : public CUiWindow {
 public:
  CUiFrame();
  ~CUiFrame() override;

  // Makes the hidden top-level frame with `title` and a client area of
  // `width` x `height`, kept within the minimum size and the screen's
  // available area.
  bool CreateFrame(const char* title, int width, int height);
  // The smallest size the user (or a resize) can give the frame.
  void SetMinTrackSize(int cx, int cy);
  // Centres the frame on the screen's available area.
  void CenterWindow();
  // Sets the window icon from a picture file; false when it does not load.
  bool SetIconFile(const char* path);
  // The child that takes the focus whenever the frame gets it.
  void SetFocusChild(CUiWindow* child) { focus_child_ = child; }
  // Queues a close request from any thread; false when the frame is gone.
  bool PostClose();

  // The window that fills what the docked bars leave.
  void SetClientView(CUiWindow* view);
  // Lays the docked bars out along their sides and the view in the rest.
  void RecalcLayout();

  // The screen's area available to windows (the whole screen offscreen).
  static UiRect AvailableScreenArea();

 protected:
  friend class CUiDockBar;
  // A close request; the default destroys the frame.
  virtual void OnClose();
  void OnSize(int cx, int cy) override;
  void OnSetFocus() override;
  void OnPosted(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
  void OnDestroy() override;

 private:
  void AddBar(CUiDockBar* bar);
  void RemoveBar(CUiDockBar* bar);

  CUiWindow* view_ = nullptr;
  CUiWindow* focus_child_ = nullptr;
  std::vector<CUiDockBar*> bars_;
  int min_cx_ = 0;
  int min_cy_ = 0;
};

}  // namespace ui
