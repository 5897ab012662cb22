#pragma once
// A hint pop-up that hides itself when its owner relays keyboard input or a
// mouse press outside it (as a tool tip is fed its owner's messages).

#include "ui/windows/ui_window.h"

class CHintWnd : public ui::CUiWindow {
 public:
  // `owner` is not owned.
  explicit CHintWnd(ui::CUiWindow* owner) : owner_(owner) {}

  ui::CUiWindow* GetOwner() const { return owner_; }
  // A message the owner is about to process: keys, presses outside the hint
  // and double clicks hide it; moves and presses inside change nothing.
  void FilterMessage(const ui::UiMsg& msg);
  // True when the screen cursor lies in the hint window's rectangle.
  bool IsCursorInside() const;

 private:
  ui::CUiWindow* owner_;
};
