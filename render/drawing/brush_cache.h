#pragma once
// The process-wide solid brushes, one per colour, made on first request.
// User-interface thread only.

#include <cstddef>
#include <vector>

#include "ui/drawing/ui_brush.h"

class CBrushCache {
 public:
  // The cache, made by the first call.
  static CBrushCache& Instance();
  // The solid brush of `color`; the same object for every later request.
  ui::CUiBrush* GetBrush(ui::COLORREF color);
  // The number of brushes made so far.
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    ui::COLORREF color;
    ui::CUiBrush* brush;
  };
  std::vector<Entry> entries_;  // sorted by colour as a signed value
};
