/*
 * Collects a link's drawing in a memory context and copies it to the target on destruction.
 */
#include "gui/controls/buttons/hyper_buffer_dc.h"

#include <algorithm>

CHyperBufferDC::CHyperBufferDC(ui::CUiDC& target, const ui::UiRect& client)
    : target_(target), buffer_(std::max(client.Width(), 1), std::max(client.Height(), 1)), rect_(client) {}

CHyperBufferDC::~CHyperBufferDC() {
  target_.BitBlt(rect_.left, rect_.top, rect_.Width(), rect_.Height(), buffer_, 0, 0);
}

void CHyperBufferDC::Resize(const ui::UiRect& rect) {
  ui::UiRect chosen = rect;
  // One smaller side is enough to keep the old rectangle: a 100 x 20 buffer asked for 120 x 10
  // stays 100 x 20.
  if (rect.Width() < rect_.Width() || rect.Height() < rect_.Height()) chosen = rect_;
  ui::CUiMemDC grown(std::max(chosen.Width(), 1), std::max(chosen.Height(), 1));
  grown.BitBlt(0, 0, buffer_.Width(), buffer_.Height(), buffer_, 0, 0);
  buffer_.Resize(grown.Width(), grown.Height());
  buffer_.BitBlt(0, 0, grown.Width(), grown.Height(), grown, 0, 0);
  rect_ = chosen;
  resized_ = true;
}
