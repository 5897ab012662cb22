/*
 * Paints a picture stretched over the window and washes it with a tint while the mouse is inside.
 * The first mouse move sets hover_ and asks for a repaint, later moves only renew the tracking,
 * and leaving clears hover_ again. The picture is read once, in the constructor.
 */
#include "gui/unused/png_button.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/disk_path.h"
#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_graphics.h"
#include "ui/drawing/ui_image.h"

namespace {

constexpr ui::COLORREF kBackground = ui::RGB(195, 218, 249);
constexpr ui::COLORREF kTint = ui::RGB(255, 128, 128);
// Out of 255, so about 12 percent: over white, green becomes 255 - (255 - 128) * 30 / 255, about
// 240.
constexpr uint32_t kTintAlpha = 30;
constexpr int kHoverMs = 400;  // the system's default hover time

std::unique_ptr<ui::CUiImage> LoadPicture(const std::string& path) {
  std::ifstream in(platform::ToDiskPath(path), std::ios::binary);
  if (!in) return nullptr;
  auto bytes =
      std::make_shared<std::vector<char>>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto picture = std::make_unique<ui::CUiImage>(std::move(bytes));
  // The move must be spelled out, since a local inside a conditional expression is not moved by
  // itself.
  return picture->IsValid() ? std::move(picture) : nullptr;
}

// Turns edges into position and size: {10, 10, 50, 30} becomes x 10, y 10, width 40, height 20.
ui::UiRectF WholeOf(const ui::UiRect& r) {
  return {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
          static_cast<float>(r.bottom - r.top)};
}

}  // namespace

CPngButton::CPngButton(const std::string& path) : picture_(LoadPicture(path)) {}

CPngButton::~CPngButton() = default;

bool CPngButton::OnEraseBkgnd(ui::CUiDC& dc) {
  dc.FillSolidRect(GetClientRect(), kBackground);
  return true;
}

void CPngButton::OnPaint(ui::CUiDC& dc) {
  ui::CUiGraphics graphics(dc);
  const ui::UiRectF whole = WholeOf(GetClientRect());
  if (picture_) graphics.DrawImage(*picture_, whole);
  if (hover_ != 1) return;
  if (picture_) graphics.DrawImage(*picture_, whole);
  graphics.FillRectangle(ui::MakeArgb(kTintAlpha, kTint), whole);
}

void CPngButton::OnMouseMove(uint32_t /*flags*/, ui::UiPoint /*p*/) {
  TrackMouse(kHoverMs);
  // Only the change from 0 to 1 repaints, so moving about inside the button costs no redraw.
  if (hover_ == 0) {
    hover_ = 1;
    Invalidate();
  }
}

void CPngButton::OnMouseHover(uint32_t /*flags*/, ui::UiPoint /*p*/) {
  std::fputs("CPngButton::OnMouseHover\n", stdout);
}

void CPngButton::OnMouseLeave() {
  Invalidate();
  std::fputs("CPngButton::OnMouseLeave\n", stdout);
  hover_ = 0;
}
