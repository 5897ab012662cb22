#pragma once
// A small picture of a link's state: straight (not premultiplied) 0xAARRGGBB
// pixels, row by row. MakeGrey gives the disabled copy.

#include <cstdint>
#include <vector>

#include "ui/drawing/ui_dc.h"

struct CHyperIcon {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // width × height

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  // A grey copy: every pixel that is not transparent black becomes a grey as
  // bright as the mean of its red, green and blue (254 for white), keeping
  // its alpha.
  CHyperIcon MakeGrey() const;
  // Blends the icon over `dc` (a context that can be read back) at (x, y).
  void Draw(ui::CUiDC& dc, int x, int y) const;
};
