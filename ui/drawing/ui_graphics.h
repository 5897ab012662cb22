#pragma once
// GDI+ style drawing on a CUiDC: ARGB colours, fractional coordinates,
// fonts sized in points, scaled pictures. Lives only as long as the call
// that made it.

#include <cstdint>
#include <string>

#include "ui/windows/ui_defs.h"

namespace ui {

class CUiDC;
class CUiImage;

using ARGB = uint32_t;  // 0xAARRGGBB

// The ARGB value of `alpha` (its low 8 bits) and the COLORREF `color`.
constexpr ARGB MakeArgb(uint32_t alpha, COLORREF color) {
  return ((alpha & 0xFF) << 24) | (static_cast<uint32_t>(GetRValue(color)) << 16) |
         (static_cast<uint32_t>(GetGValue(color)) << 8) | static_cast<uint32_t>(GetBValue(color));
}

struct UiRectF {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// A font of a GBK family name (sans-serif when the family is unknown) and a
// size in points.
struct UiFontFace {
  std::string family;
  float points = 9;
};

enum : int { SmoothingModeNone = 3, SmoothingModeAntiAlias = 4 };
enum : int { TextRenderingHintClearTypeGridFit = 5 };

class CUiGraphics {
 public:
  // Draws on `dc`, which must outlive this object.
  explicit CUiGraphics(CUiDC& dc);
  ~CUiGraphics();
  CUiGraphics(const CUiGraphics&) = delete;
  CUiGraphics& operator=(const CUiGraphics&) = delete;

  void SetSmoothingMode(int mode);
  void SetTextRenderingHint(int hint);
  void FillRectangle(ARGB color, const UiRectF& rect);
  // The same fill of a rectangle in whole pixels, at (`x`, `y`), without
  // turning its numbers into floats and checking them on the way.
  void FillRectangle(ARGB color, int32_t x, int32_t y, int32_t width, int32_t height);
  // Outlines `rect` (its right and bottom edges included) with a pen of
  // `width`.
  void DrawRectangle(ARGB color, float width, const UiRectF& rect);
  // The size of GBK `text` unwrapped in `font`.
  UiRectF MeasureString(const char* text, const UiFontFace& font) const;
  // The size of GBK `text` in `font` laid out in `layout`: wrapped at its
  // width, at most its width and height.
  UiRectF MeasureString(const char* text, const UiFontFace& font, const UiRectF& layout) const;
  // Draws `text` into `box`, wrapped at its width, each line centred
  // horizontally, clipped to the box.
  void DrawString(const char* text, const UiFontFace& font, const UiRectF& box, ARGB color);
  // Draws `image` scaled into `dest`; false when it has no picture.
  bool DrawImage(const CUiImage& image, const UiRectF& dest);

 private:
  CUiDC& dc_;
  bool antialias_ = false;
  bool text_antialias_ = true;
};

}  // namespace ui
