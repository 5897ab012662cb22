#pragma once
// A solid GDI brush, or the hollow brush that fills nothing.

#include "ui/drawing/ui_dc_defs.h"
#include "ui/windows/ui_defs.h"

namespace ui {

class CUiBrush {
 public:
  // A solid brush of `color`, as CreateSolidBrush makes it.
  explicit CUiBrush(COLORREF color) : color_(color) {}

  COLORREF Color() const { return color_; }
  bool IsNull() const { return null_; }

  // The stock brush `id` (WHITE_BRUSH to NULL_BRUSH); null for another id.
  static CUiBrush* Stock(int id);

 private:
  CUiBrush() : null_(true) {}
  COLORREF color_ = 0;
  bool null_ = false;
};

}  // namespace ui
