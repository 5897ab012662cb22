#pragma once
// A window that shows a PNG picture stretched to its size and tints it
// while the mouse is over it. A missing picture leaves the background only.

#include <memory>
#include <string>

#include "ui/windows/ui_window.h"

namespace ui {
class CUiImage;
}

class CPngButton : public ui::CUiWindow {
 public:
  // Loads the picture at `path` now.
  explicit CPngButton(const std::string& path);
  ~CPngButton() override;

  bool IsHovering() const { return hover_ != 0; }

 protected:
  bool OnEraseBkgnd(ui::CUiDC& dc) override;
  void OnPaint(ui::CUiDC& dc) override;
  void OnMouseMove(uint32_t flags, ui::UiPoint p) override;
  void OnMouseHover(uint32_t flags, ui::UiPoint p) override;
  void OnMouseLeave() override;

 private:
  std::unique_ptr<ui::CUiImage> picture_;
  int hover_ = 0;
};
