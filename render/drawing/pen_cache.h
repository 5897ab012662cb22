#pragma once
// The process-wide pens, one per colour, width and style, made on first
// request. User-interface thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ui/drawing/ui_pen.h"

class CPenCache {
 public:
  // The cache, made by the first call.
  static CPenCache& Instance();
  // The pen of (`color`, `width`, `style`); the same object for every later
  // request with that key.
  ui::CUiPen* GetPen(ui::COLORREF color, int width, int style);
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    int32_t color;
    int32_t width;
    int32_t style;
    ui::CUiPen* pen;
  };
  std::vector<Entry> entries_;  // sorted by colour, width, style, each signed
};
