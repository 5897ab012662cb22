// The drawings of a render run into the script window's back buffer: text,
// pictures and rectangles, each writing the bounds of what it covered.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/text/gbk.h"
#include "render/drawing/image_cache.h"
#include "render/script/render_style_words.h"
#include "render/windows/render_wnd_script.h"
#include "ui/drawing/ui_graphics.h"
#include "ui/drawing/ui_image.h"
#include "ui/drawing/ui_mem_dc.h"

namespace {

constexpr size_t kMaxTextChars = 2048;
constexpr float kLayoutWidth = 1024;
constexpr float kLayoutHeight = 768;

// The first `limit` characters of GBK `text` (a lead byte takes the next
// byte with it).
std::string CutChars(const std::string& text, size_t limit) {
  size_t at = 0;
  for (size_t chars = 0; at < text.size() && chars < limit; ++chars) {
    const auto lead = static_cast<unsigned char>(text[at]);
    at += lead >= 0x81 && lead <= 0xFE && at + 1 < text.size() ? 2 : 1;
  }
  return text.substr(0, at);
}

// The longest start of GBK `text` that, followed by "...", is at most
// `width` wide in `face`; the start ends on a whole character. Only "..."
// when not even one character fits.
std::string CutToWidth(const ui::CUiGraphics& graphics, const std::string& text, const ui::UiFontFace& face,
                       float width) {
  std::vector<size_t> ends;  // the end of each character
  for (size_t at = 0; at < text.size();) {
    at += std::min(base::GbkCharLength(text.c_str() + at), text.size() - at);
    ends.push_back(at);
  }
  const auto fits = [&](size_t chars) {
    const std::string cut = text.substr(0, ends[chars - 1]) + "...";
    return graphics.MeasureString(cut.c_str(), face).width <= width;
  };
  size_t low = 0, high = ends.size();  // fits(low) holds (0: none kept)
  while (low < high) {
    const size_t mid = (low + high + 1) / 2;
    if (fits(mid)) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return (low == 0 ? std::string() : text.substr(0, ends[low - 1])) + "...";
}

// The offset of a box of `used` in `room`: 0, the rest, or half the rest,
// truncated toward zero.
int32_t Offset(int32_t style, int32_t near, int32_t far, int32_t center, float room, float used) {
  if (style & near) return 0;
  if (style & far) return static_cast<int32_t>(room - used);
  if (style & center) return static_cast<int32_t>((room - used) * 0.5f);
  return 0;
}

RenderRect BoundsOf(const ui::UiRectF& box) {
  return RenderRect{static_cast<int32_t>(box.x), static_cast<int32_t>(box.y), static_cast<int32_t>(box.x + box.width),
                    static_cast<int32_t>(box.y + box.height)};
}

ui::UiRectF ToRectF(const RenderRect& r) {
  return ui::UiRectF{static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.Width()),
                     static_cast<float>(r.Height())};
}

}  // namespace

void CRenderWndScript::DrawRenderText(RenderContext& context, const std::string& text) {
  if (back_buffer_ == nullptr) return;
  ui::CUiGraphics graphics(*back_buffer_);
  graphics.SetTextRenderingHint(ui::TextRenderingHintClearTypeGridFit);
  const ui::UiFontFace face{context.font, static_cast<float>(context.font_size)};
  std::string shown = CutChars(text, kMaxTextChars);
  const ui::UiRectF size = graphics.MeasureString(shown.c_str(), face, ui::UiRectF{0, 0, kLayoutWidth, kLayoutHeight});

  const RenderRect& rect = context.current_rect;
  const int32_t style = context.text_style;
  // The default style 5 (TXT_LEFT and TXT_RIGHT) means left and top.
  const int32_t dx = std::max(0, Offset(style, TXT_LEFT, TXT_RIGHT, TXT_CENTER, rect.Width(), size.width));
  const int32_t dy = std::max(0, Offset(style, TXT_TOP, TXT_BOTTOM, TXT_VCENTER, rect.Height(), size.height));
  ui::UiRectF box{static_cast<float>(rect.left + dx), static_cast<float>(rect.top + dy), size.width, size.height};
  if (box.x + box.width > rect.right) box.width = rect.right - box.x;
  if (box.y + box.height > rect.bottom) box.height = rect.bottom - box.y;
  // A one-line text wider than its cell would wrap into lines the box cuts
  // away (an amount losing its digits): it shows its start and "..." instead.
  // (A pixel is left spare so that the cut text never wraps itself.)
  const ui::UiRectF line = graphics.MeasureString(shown.c_str(), face);
  if (box.width < size.width && size.height <= line.height) shown = CutToWidth(graphics, shown, face, box.width - 1);

  graphics.DrawString(shown.c_str(), face, box, ui::MakeArgb(context.text_alpha, context.text_color));
  if (style & TXT_BOUNDER) graphics.DrawRectangle(ui::MakeArgb(context.border_alpha, context.border_color), 1, box);
  context.last_drawn_bounds = BoundsOf(box);
}

void CRenderWndScript::DrawRenderImage(RenderContext& context, const std::string& path) {
  if (back_buffer_ == nullptr) return;
  ui::CUiImage* image = images_ != nullptr ? images_->GetImage(path.c_str()) : nullptr;
  // A picture that does not decode counts as missing.
  if (image == nullptr || image->GetWidth() <= 0 || image->GetHeight() <= 0) {
    std::printf("can't find image %s\n", path.c_str());
    return;
  }
  ui::CUiGraphics graphics(*back_buffer_);
  graphics.SetSmoothingMode(ui::SmoothingModeAntiAlias);
  const RenderRect& rect = context.current_rect;
  const int32_t style = context.image_style;
  ui::UiRectF dest = ToRectF(rect);
  if (style != IMG_STRETCH) {
    const float picture_width = static_cast<float>(image->GetWidth());
    const float picture_height = static_cast<float>(image->GetHeight());
    const float ratio = picture_width / picture_height;
    float width = 0, height = 0;
    if (rect.Width() >= rect.Height() * ratio) {
      height = static_cast<float>(rect.Height());
      width = height * ratio;
    } else {
      width = static_cast<float>(rect.Width());
      height = width / ratio;
    }
    // Never enlarged without IMG_SCALE_UP; shrinking is always allowed.
    if ((style & IMG_SCALE_UP) == 0 && picture_height < height) {
      width = picture_width;
      height = picture_height;
    }
    dest.x = static_cast<float>(rect.left + Offset(style, IMG_LEFT, IMG_RIGHT, IMG_CENTER, rect.Width(), width));
    dest.y = static_cast<float>(rect.top + Offset(style, IMG_TOP, IMG_BOTTOM, IMG_VCENTER, rect.Height(), height));
    dest.width = width;
    dest.height = height;
  }
  graphics.DrawImage(*image, dest);
  context.last_drawn_bounds = BoundsOf(dest);
}

void CRenderWndScript::DrawRenderRectangle(RenderContext& context) {
  if (back_buffer_ == nullptr) return;
  ui::CUiGraphics graphics(*back_buffer_);
  const RenderRect& rect = context.current_rect;
  if (context.fill_alpha > 0) {
    graphics.FillRectangle(ui::MakeArgb(context.fill_alpha, context.fill_color), rect.left, rect.top, rect.Width(),
                           rect.Height());
    context.last_drawn_bounds = rect;
  }
  if (context.border_width > 0 && context.border_alpha > 0) {
    ui::UiRectF outline = ToRectF(rect);
    outline.width -= 1;
    outline.height -= 1;
    graphics.DrawRectangle(ui::MakeArgb(context.border_alpha, context.border_color),
                           static_cast<float>(context.border_width), outline);
  }
}

// Lines are not drawn: the pen of the context is read by no drawing.
void CRenderWndScript::DrawRenderLine(RenderContext& /*context*/, const std::string& /*text*/) {}
