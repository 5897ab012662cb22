/*
 * Ties a bar to its frame: CreateBar adds it once its window exists, and OnDestroy or the
 * destructor removes it.
 */
#include "ui/layout/ui_dock_bar.h"

#include "ui/layout/ui_frame.h"

namespace ui {

CUiDockBar::CUiDockBar() = default;

CUiDockBar::~CUiDockBar() {
  if (frame_ != nullptr) frame_->RemoveBar(this);
}

bool CUiDockBar::CreateBar(CUiFrame* frame, const char* title, int cx, int cy, int id) {
  if (frame == nullptr || !frame->IsWindow()) return false;
  cx_ = cx;
  cy_ = cy;
  if (!Create(frame, id, title, UiRect{0, 0, cx, cy}, WS_VISIBLE)) return false;
  frame_ = frame;
  frame->AddBar(this);
  return true;
}

bool CUiDockBar::DockAt(uint32_t side) {
  // side & (side - 1) clears the lowest set bit, so 0x3000 leaves 0x2000 and is refused.
  if ((side & sides_) == 0 || (side & (side - 1)) != 0) return false;
  docked_ = side;
  if (frame_ != nullptr) frame_->RecalcLayout();
  return true;
}

void CUiDockBar::SetChild(CUiWindow* child) {
  child_ = child;
  FitChild();
}

void CUiDockBar::FitChild() {
  if (child_ != nullptr && child_->IsWindow() && IsWindow()) child_->MoveWindow(GetClientRect());
}

void CUiDockBar::OnSize(int, int) { FitChild(); }

void CUiDockBar::OnDestroy() {
  child_ = nullptr;
  if (frame_ != nullptr) frame_->RemoveBar(this);
  // Cleared so that the destructor does not remove the bar a second time.
  frame_ = nullptr;
}

}  // namespace ui
