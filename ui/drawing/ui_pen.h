#pragma once
// A GDI pen: style (PS_SOLID to PS_ALTERNATE), width in pixels and colour.
// Width 0 draws one pixel wide, as width 1.

#include "ui/drawing/ui_dc_defs.h"
#include "ui/windows/ui_defs.h"

namespace ui {

class CUiPen {
 public:
  CUiPen() = default;
  // A pen of `style`, `width` and `color`, as CreatePen makes it.
  CUiPen(int style, int width, COLORREF color) : style_(style), width_(width), color_(color) {}

  int Style() const { return style_; }
  int Width() const { return width_ < 1 ? 1 : width_; }
  COLORREF Color() const { return color_; }

  // The stock pen `id` (WHITE_PEN, BLACK_PEN, NULL_PEN); null for another id.
  static CUiPen* Stock(int id);

 private:
  int style_ = PS_SOLID;
  int width_ = 1;
  COLORREF color_ = 0;
};

}  // namespace ui
