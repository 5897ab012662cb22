/*
 * Paints an owner-drawn button from three inputs: the borrowed image_, the hover_ flag and the
 * pressed and disabled state that arrives with the draw request. The mouse handlers draw nothing
 * themselves; they invalidate, and OnReflectDrawItem then paints face, frame, picture and caption
 * in that order. Picture and tooltip may be set before the window exists: the picture is read at
 * paint time, the tooltip is handed over by CreateFromItem.
 */
#include "gui/controls/buttons/gdip_button.h"

#include <algorithm>

#include "render/drawing/image_cache.h"
#include "ui/drawing/ui_dc.h"
#include "ui/drawing/ui_graphics.h"
#include "ui/drawing/ui_image.h"
#include "ui/drawing/ui_mem_dc.h"
#include "ui/windows/ui_sys.h"

namespace {

using ui::UiRect;

constexpr int kImageMargin = 4;  // around the picture: height - 8 at most
constexpr int kCaptionGap = 4;

// The picture's drawn size in a button `height` high: scaled down to
// height - 8, never enlarged.
ui::UiPoint FittedSize(const ui::CUiImage& image, int height) {
  // At least 1, so a very low button still gets a picture size above zero.
  int room = std::max(height - 2 * kImageMargin, 1);
  int w = image.GetWidth(), h = image.GetHeight();
  if (h <= room) return {w, h};
  // The width follows the height's scale: 48 x 32 in a button 24 high gives room 16 and 48 * 16 /
  // 32 = 24, so 24 x 16. The lower bound of 1 keeps a very narrow picture from rounding to
  // nothing.
  return {std::max(w * room / h, 1), room};
}

// Half of `a` and half of `b`, channel by channel.
ui::COLORREF Halfway(ui::COLORREF a, ui::COLORREF b) {
  return ui::RGB((ui::GetRValue(a) + ui::GetRValue(b)) / 2, (ui::GetGValue(a) + ui::GetGValue(b)) / 2,
                 (ui::GetBValue(a) + ui::GetBValue(b)) / 2);
}

ui::COLORREF Grey(ui::COLORREF c) {
  // The weights add up to 100, so white stays 255; pure red gives 255 * 30 / 100 = 76.
  int v = (ui::GetRValue(c) * 30 + ui::GetGValue(c) * 59 + ui::GetBValue(c) * 11) / 100;
  return ui::RGB(v, v, v);
}

}  // namespace

bool CGdipButton::SetImage(const char* path) {
  ui::CUiImage* image = path != nullptr ? CImageCache::Instance().GetImage(path) : nullptr;
  // A failed load also drops the picture shown before, and the caption goes back to the centre.
  image_ = image != nullptr && image->IsValid() ? image : nullptr;
  if (IsWindow()) Invalidate();
  return image_ != nullptr;
}

void CGdipButton::SetToolTipText(const char* text) {
  tooltip_ = text != nullptr ? text : "";
  if (IsWindow()) SetToolTip(tooltip_.c_str());
}

bool CGdipButton::CreateFromItem(ui::CUiWindow* parent, const ui::UiFormItem& item) {
  ui::UiFormItem own = item;
  // Replaces just the button type in a copy of the item; the other style bits pass through.
  own.style = (own.style & ~ui::BS_TYPEMASK) | ui::BS_OWNERDRAW;
  if (!CUiButton::CreateFromItem(parent, own)) return false;
  if (!tooltip_.empty()) SetToolTip(tooltip_.c_str());
  return true;
}

void CGdipButton::OnMouseMove(uint32_t, ui::UiPoint) {
  // Later moves inside the button return here, so tracking and repainting happen once per entry,
  // until OnMouseLeave clears the flag.
  if (hover_) return;
  hover_ = true;
  TrackMouse(0);
  Invalidate();
}

void CGdipButton::OnMouseLeave() {
  hover_ = false;
  Invalidate();
}

void CGdipButton::OnLButtonDown(uint32_t, ui::UiPoint) { Invalidate(); }

void CGdipButton::OnLButtonUp(uint32_t, ui::UiPoint) { Invalidate(); }

bool CGdipButton::OnReflectDrawItem(ui::UiDrawItem& item) {
  ui::CUiDC& dc = *item.dc;
  const UiRect rect = item.rect;
  const bool pressed = item.selected && !item.disabled;
  dc.FillSolidRect(rect, ui::UiSys::GetSysColor(ui::COLOR_BTNFACE));
  DrawFrame(dc, rect, pressed);

  const int shift = pressed ? 1 : 0;
  // Both sides move by `shift`, so a pressed caption moves without changing its room.
  UiRect text_box{rect.left + kImageMargin + shift, rect.top + shift, rect.right - kImageMargin + shift,
                  rect.bottom + shift};
  uint32_t align = ui::DT_CENTER;
  if (image_ != nullptr) {
    ui::UiPoint size = FittedSize(*image_, rect.Height());
    int top = rect.top + (rect.Height() - size.y) / 2 + shift;
    UiRect box{text_box.left, top, text_box.left + size.x, top + size.y};
    DrawImage(dc, box, item.disabled);
    // With a 32 x 32 picture in a button 24 high the picture spans x 4 to 20 and the caption
    // starts at 24.
    text_box.left = box.right + kCaptionGap;
    align = ui::DT_LEFT;
  }
  std::string caption = GetWindowText();
  dc.SetBkMode(ui::TRANSPARENT);
  dc.SetTextColor(ui::UiSys::GetSysColor(item.disabled ? ui::COLOR_BTNSHADOW : ui::COLOR_BTNTEXT));
  dc.DrawText(caption.c_str(), text_box, align | ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_NOPREFIX);
  return true;
}

void CGdipButton::DrawFrame(ui::CUiDC& dc, const UiRect& rect, bool pressed) const {
  UiRect edge = rect;
  dc.DrawEdge(&edge, pressed ? ui::EDGE_SUNKEN : ui::EDGE_RAISED, ui::BF_RECT);
  // hover_ can still be set when the button is disabled under the mouse, hence the check of the
  // window's state.
  if (hover_ && !pressed && IsWindowEnabled()) {
    ui::COLORREF highlight = ui::UiSys::GetSysColor(ui::COLOR_HIGHLIGHT);
    dc.FillSolidRect({rect.left, rect.top, rect.right, rect.top + 1}, highlight);
    dc.FillSolidRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, highlight);
    dc.FillSolidRect({rect.left, rect.top, rect.left + 1, rect.bottom}, highlight);
    dc.FillSolidRect({rect.right - 1, rect.top, rect.right, rect.bottom}, highlight);
  }
}

void CGdipButton::DrawImage(ui::CUiDC& dc, const UiRect& box, bool disabled) const {
  const int w = box.Width(), h = box.Height();
  const ui::COLORREF face = ui::UiSys::GetSysColor(ui::COLOR_BTNFACE);
  ui::CUiMemDC buffer(w, h);
  buffer.FillSolidRect({0, 0, w, h}, face);
  {
    // The graphics object ends with this block, before the buffer's pixels are read back or
    // copied.
    ui::CUiGraphics graphics(buffer);
    graphics.DrawImage(*image_, {0, 0, static_cast<float>(w), static_cast<float>(h)});
  }
  if (disabled) {
    // Grey at half opacity over the face: opaque pixels come out as the mean
    // of their grey and the face, transparent ones as the face.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) buffer.SetPixel(x, y, Halfway(Grey(buffer.GetPixel(x, y)), face));
  }
  dc.BitBlt(box.left, box.top, w, h, buffer, 0, 0);
}
