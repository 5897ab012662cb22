#pragma once
// A docking bar of a frame: a titled child window with a default size that
// docks on one of the sides it allows and hosts one child window filling its
// client area. Floating and user-dragged docking are not offered.
//
// States: built -> live (CreateBar; docked on no side) -> docked (DockAt)
// -> destroyed with the frame.

#include <cstdint>

#include "ui/windows/ui_window.h"

namespace ui {

class CUiFrame;

// Docking sides (Win32 CBRS_ALIGN_* bits).
enum : uint32_t {
  CBRS_ALIGN_LEFT = 0x1000,
  CBRS_ALIGN_TOP = 0x2000,
  CBRS_ALIGN_RIGHT = 0x4000,
  CBRS_ALIGN_BOTTOM = 0x8000,
  CBRS_ALIGN_ANY = 0xF000,
};

class CUiDockBar : public CUiWindow {
 public:
  CUiDockBar();
  ~CUiDockBar() override;

  // Makes the bar inside `frame` with `title`, control `id` and the default
  // size `cx` x `cy` (the width when docked on the left or right, the height
  // on the top or bottom).
  bool CreateBar(CUiFrame* frame, const char* title, int cx, int cy, int id);
  // The sides the bar may dock on (CBRS_ALIGN_* bits).
  void EnableDocking(uint32_t sides) { sides_ = sides & CBRS_ALIGN_ANY; }
  uint32_t GetDockingSides() const { return sides_; }
  // Docks on `side` (one CBRS_ALIGN_* bit) and lays the frame out again;
  // false when the side is not allowed.
  bool DockAt(uint32_t side);
  // The side docked on, 0 when none.
  uint32_t GetDockedSide() const { return docked_; }
  int DefaultWidth() const { return cx_; }
  int DefaultHeight() const { return cy_; }
  // The child window that fills the client area (not owned).
  void SetChild(CUiWindow* child);
  CUiWindow* GetChild() const { return child_; }

 protected:
  void OnSize(int cx, int cy) override;
  void OnDestroy() override;

 private:
  friend class CUiFrame;
  void FitChild();

  CUiFrame* frame_ = nullptr;
  CUiWindow* child_ = nullptr;
  uint32_t sides_ = 0;
  uint32_t docked_ = 0;
  int cx_ = 0;
  int cy_ = 0;
};

}  // namespace ui
