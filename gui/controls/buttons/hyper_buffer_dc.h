#pragma once
// The back buffer a link paints through so it never flickers: drawing goes
// to a memory context the size of the client rectangle, and the buffer is
// copied onto the window's context when this object ends.
//
// The buffer never shrinks: Resize to a smaller rectangle keeps the larger
// one, so a link that grows and shrinks again reuses its bitmap.

#include "ui/drawing/ui_mem_dc.h"

class CHyperBufferDC {
 public:
  // Buffers drawing for `target` (the window's paint context, which must
  // outlive this object) over `client`.
  CHyperBufferDC(ui::CUiDC& target, const ui::UiRect& client);
  // Copies the buffer onto the target at the buffer's rectangle.
  ~CHyperBufferDC();
  CHyperBufferDC(const CHyperBufferDC&) = delete;
  CHyperBufferDC& operator=(const CHyperBufferDC&) = delete;

  // Grows the buffer to `rect` (never shrinks), keeping what it holds.
  void Resize(const ui::UiRect& rect);
  ui::CUiMemDC& Dc() { return buffer_; }
  const ui::UiRect& Rect() const { return rect_; }
  bool Resized() const { return resized_; }

 private:
  ui::CUiDC& target_;
  ui::CUiMemDC buffer_;
  ui::UiRect rect_;
  bool resized_ = false;
};
